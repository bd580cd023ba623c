#include "render/gl_current_context.h"

#include <SDL2/SDL.h>

// Every context here is SDL's, the offscreen ones included.
void QlnKeepingCurrentGlContext(const std::function<void()>& work)
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    work();
    if (context)
        SDL_GL_MakeCurrent(window, context);
}
