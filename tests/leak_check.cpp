// Run by ctest in the sanitizer build. A window with a GL context comes and goes, as in the window
// tests, so the GL driver and the windowing libraries are loaded and let go; then the program
// loses one block of its own. The leak checker's summary must count that block and nothing else.
#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/window.h"

namespace {

char* volatile g_block = nullptr;

// Out of line, so the leak report's stack names it.
[[gnu::noinline]] void LoseABlock()
{
    g_block = new char[4096];
    g_block = nullptr;
}

bool OpenAndCloseAWindowWithContext()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    auto* window = new QlnWindow(640, 480, kQlnWindowVisible, "Kelvara leak check");
    SDL_GLContext context = window->Handle() ? SDL_GL_CreateContext(window->Handle()) : nullptr;
    const bool made = context != nullptr;
    if (context)
        SDL_GL_DeleteContext(context);
    window->Release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return made;
}

} // namespace

int main()
{
    if (!OpenAndCloseAWindowWithContext()) {
        std::fprintf(stderr, "no window with a GL context: %s\n", SDL_GetError());
        return 1;
    }
    LoseABlock();
    return 0;
}
