#include "platform/window.h"

#include <SDL2/SDL.h>

#include "platform/virtual_key.h"

QlnWindow::~QlnWindow()
{
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void QlnWindow::Create(int32_t width, int32_t height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    videoStarted_ = true;

    // The pixel format is chosen when the window is made, so the render layer's needs are set
    // here: a double-buffered 32-bit target with depth for an OpenGL 3.3 core context.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);

    Uint32 style = SDL_WINDOW_OPENGL;
    style |= (flags_ & kQlnWindowCaption) ? 0 : SDL_WINDOW_BORDERLESS;
    style |= (flags_ & kQlnWindowVisible) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(hasTitle_ ? title_.c_str() : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, style);
    if (!window_)
        return;
    if (flags_ & kQlnWindowVisible)
        BringToFront();
    HidePointer();
}

int QlnWindow::Pump()
{
    if (!window_)
        return 0;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    const int key = closeRequested_ ? kQlnKeyEscape : lastKey_;
    lastKey_ = 0;
    return key;
}

void QlnWindow::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN: {
        // Keys without a virtual-key number are not recorded, so they cannot hide a real one.
        const int key = QlnVirtualKey(event.key.keysym.sym);
        if (key != 0) {
            lastKey_ = key;
            OnKey(key);
        }
        break;
    }
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && window_ && event.window.windowID == SDL_GetWindowID(window_))
            closeRequested_ = true;
        break;
    default: break;
    }
}

void QlnWindow::SetTitle(const char* text)
{
    hasTitle_ = text != nullptr;
    title_ = text ? text : "";
    if (window_)
        SDL_SetWindowTitle(window_, title_.c_str());
}

bool QlnWindow::SetFullscreen(bool fullscreen)
{
    if (!window_)
        return false;
    if (fullscreen && !coversDisplay_)
        CoverDisplay();
    const bool done = SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    if (done && !fullscreen && coversDisplay_) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        coversDisplay_ = false;
    }
    return done;
}

// Full screen is a request to the window manager; without one (a kiosk X server, xvfb-run) the
// window keeps its size while SDL reports the display's, and the picture laid out for the
// display would be cut. Placed over the whole display first, the window is right either way.
void QlnWindow::CoverDisplay()
{
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0)
        return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    coversDisplay_ = true;
}

void QlnWindow::HidePointer() { SDL_ShowCursor(SDL_DISABLE); }

void QlnWindow::BringToFront()
{
    if (window_)
        SDL_RaiseWindow(window_);
}

int32_t QlnWindow::OuterWidth() const
{
    if (!window_)
        return 0;
    int width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        left = right = 0;
    return width + left + right;
}

int32_t QlnWindow::OuterHeight() const
{
    if (!window_)
        return 0;
    int width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
        top = bottom = 0;
    return height + top + bottom;
}
