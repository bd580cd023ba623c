#include "render/gl_current_context.h"

#include <SDL2/SDL.h>
#include <epoxy/egl.h>

void QlnKeepingCurrentGlContext(const std::function<void()>& work)
{
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext sdlContext = SDL_GL_GetCurrentContext();
    EGLDisplay eglDisplay = eglGetCurrentDisplay();
    EGLContext eglContext = eglGetCurrentContext();
    EGLSurface eglDraw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface eglRead = eglGetCurrentSurface(EGL_READ);
    work();
    if (eglContext != EGL_NO_CONTEXT)
        eglMakeCurrent(eglDisplay, eglDraw, eglRead, eglContext);
    else if (sdlContext)
        SDL_GL_MakeCurrent(sdlWindow, sdlContext);
}
