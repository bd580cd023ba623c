#include "render/gl_offscreen_context.h"

#include <SDL2/SDL.h>

// WGL makes contexts only for a window's device context: each offscreen context has a small
// hidden window of its own, which is never shown and never drawn to.
QlnGlContext* QlnGlContext::CreateOffscreen() { return QlnGlOffscreenContext::Create(); }

QlnGlOffscreenContext* QlnGlOffscreenContext::Create()
{
    // SDL counts the references on its video subsystem: each context holds one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    QlnGlOffscreenContext* made = new QlnGlOffscreenContext(window, context);
    made->MarkCurrent();
    return made;
}

QlnGlOffscreenContext::~QlnGlOffscreenContext()
{
    SDL_Window* window = static_cast<SDL_Window*>(display_);
    if (SDL_GL_GetCurrentContext() == context_)
        SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool QlnGlOffscreenContext::Activate()
{
    if (SDL_GL_GetCurrentContext() == context_)
        return true;
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(display_), context_) == 0;
}
