// QlnWindow: the show's one top-level window, an SDL window made for OpenGL that the render layer
// draws into and that reports the viewer's key presses to the main loop through Pump.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"

struct SDL_Window;
union SDL_Event;

// Style flags given at creation.
constexpr uint32_t kQlnWindowCaption = 1;    // a title bar; without it a bare borderless window
constexpr uint32_t kQlnWindowSystemMenu = 4; // accepted; SDL windows have no separate menu
constexpr uint32_t kQlnWindowVisible = 8;    // shown and raised after creation

class QlnWindow : public QlnObject {
public:
    // Makes the window, width x height, centred, with the style flags and title; whether that
    // worked is seen through Handle (null when it failed).
    QlnWindow(int32_t width, int32_t height, uint32_t flags, const char* title);
    ~QlnWindow() override;

    // Handles every pending event without waiting, then returns the last key pressed since the
    // previous call (a virtual-key number, 0 if none) and forgets it. A close request from the
    // window system reads as Esc (27) from then on. 0 at once when there is no window.
    int Pump();

    // Replaces the title (null allowed) and shows it on the window if there is one.
    void SetTitle(const char* text);
    const char* Title() const { return hasTitle_ ? title_.c_str() : nullptr; }
    // Switches between the desktop's full screen, covering the display with or without a window
    // manager, and the window as it was; false when refused.
    bool SetFullscreen(bool fullscreen);
    // Hides the mouse pointer while it is over the show.
    static void HidePointer();
    void BringToFront();

    SDL_Window* Handle() const { return window_; }
    uint32_t Flags() const { return flags_; }
    // Width and height on screen, borders included.
    int32_t OuterWidth() const;
    int32_t OuterHeight() const;

protected:
    // Builds the window part only; no window is made (Handle stays null).
    struct NoWindow {};
    QlnWindow(NoWindow, uint32_t flags, const char* title);

    // Takes one event: key-downs are recorded and passed to OnKey, close requests remembered.
    virtual void HandleEvent(const SDL_Event& event);
    // Called for each key-down with its virtual-key number.
    virtual void OnKey(int key) {}

private:
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };

    void Create(int32_t width, int32_t height);
    void CoverDisplay();

    SDL_Window* window_ = nullptr;
    uint32_t flags_ = 0;
    std::string title_;
    bool hasTitle_ = false;
    int lastKey_ = 0;
    bool closeRequested_ = false;
    bool videoStarted_ = false;
    bool coversDisplay_ = false;
    Place windowed_; // the window's place before it was made to cover the display
};
