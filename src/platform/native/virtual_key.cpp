#include "platform/virtual_key.h"

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int virtualKey;
};

// Keys outside the letter, digit and function-key ranges.
constexpr KeyPair kKeys[] = {
    {SDLK_ESCAPE, 27},   {SDLK_RETURN, 13},    {SDLK_KP_ENTER, 13},   {SDLK_SPACE, 32},      {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},       {SDLK_LSHIFT, 16},    {SDLK_RSHIFT, 16},     {SDLK_LCTRL, 17},      {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},     {SDLK_RALT, 18},      {SDLK_PAUSE, 19},      {SDLK_CAPSLOCK, 20},   {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34}, {SDLK_END, 35},       {SDLK_HOME, 36},       {SDLK_LEFT, 37},       {SDLK_UP, 38},
    {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},      {SDLK_INSERT, 45},     {SDLK_DELETE, 46},     {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},
};

} // namespace

int QlnVirtualKey(SDL_Keycode key)
{
    // SDL names letters by their lower-case character whatever the shift state.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 112 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 97 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0)
        return 96;
    for (const KeyPair& pair : kKeys)
        if (pair.sdl == key)
            return pair.virtualKey;
    return 0;
}
