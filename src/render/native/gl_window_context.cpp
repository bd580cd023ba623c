#include "render/gl_window_context.h"

#include <SDL2/SDL.h>

QlnGlContext* QlnGlContext::CreateForWindow(SDL_Window* window) { return QlnGlWindowContext::Create(window); }

QlnGlWindowContext* QlnGlWindowContext::Create(SDL_Window* window)
{
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return nullptr;
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    QlnGlWindowContext* made = new QlnGlWindowContext(window, context);
    made->MarkCurrent();
    return made;
}

QlnGlWindowContext::~QlnGlWindowContext()
{
    if (SDL_GL_GetCurrentContext() == context_)
        SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
}

bool QlnGlWindowContext::Activate()
{
    if (SDL_GL_GetCurrentContext() == context_)
        return true;
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

void QlnGlWindowContext::DrawableSize(int32_t& width, int32_t& height) const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    width = w;
    height = h;
}

void QlnGlWindowContext::SetSwapInterval(int32_t interval)
{
    if (interval == swapInterval_)
        return;
    swapInterval_ = interval;
    SDL_GL_SetSwapInterval(interval);
}

void QlnGlWindowContext::Swap() { SDL_GL_SwapWindow(window_); }
