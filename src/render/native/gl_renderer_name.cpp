#include "render/gl_renderer_name.h"

#include <cstdio>

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "render/device.h"
#include "render/gl_context.h"

void QlnGlRendererName(char* out, int size)
{
    if (!out || size <= 0)
        return;
    std::snprintf(out, static_cast<size_t>(size), "OpenGL");
    if (QlnDevice* device = QlnDevice::Current()) {
        std::snprintf(out, static_cast<size_t>(size), "%s", device->Renderer());
        return;
    }
    // Ask a throw-away offscreen context, then put back whatever context was current.
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext sdlContext = SDL_GL_GetCurrentContext();
    EGLDisplay eglDisplay = eglGetCurrentDisplay();
    EGLContext eglContext = eglGetCurrentContext();
    EGLSurface eglDraw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface eglRead = eglGetCurrentSurface(EGL_READ);
    if (QlnGlContext* probe = QlnGlContext::CreateOffscreen()) {
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (renderer)
            std::snprintf(out, static_cast<size_t>(size), "%s", renderer);
        delete probe;
    }
    if (eglContext != EGL_NO_CONTEXT)
        eglMakeCurrent(eglDisplay, eglDraw, eglRead, eglContext);
    else if (sdlContext)
        SDL_GL_MakeCurrent(sdlWindow, sdlContext);
}
