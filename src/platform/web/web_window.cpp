// The browser's window: the page's one canvas. Key presses come from the page's keydown events;
// the page itself sizes the canvas to the view at the device's pixel ratio.
#include "platform/window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kKeyEscape = 27;

// A window that exists needs a handle; the page has exactly one canvas, so any non-null token
// names it.
char canvasToken;

// The virtual-key number of a keydown: the browser's key codes are the same numbers for the keys
// the show knows (Esc, Enter, Space, digits, letters whatever the shift state); 0 for others.
int VirtualKey(const EmscriptenKeyboardEvent& event)
{
    const int code = static_cast<int>(event.keyCode);
    const bool known =
        code == 27 || code == 13 || code == 32 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    return known ? code : 0;
}

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, QlnWebSetCanvasCursor, (int hidden), {
    const canvas = document.getElementById("canvas");
    if (canvas)
        canvas.style.cursor = hidden ? "none" : "";
});

EM_JS(void, QlnWebFocusCanvas, (), {
    const canvas = document.getElementById("canvas");
    if (canvas)
        canvas.focus();
});

EM_JS(int, QlnWebIsFullscreen, (), { return document.fullscreenElement ? 1 : 0; });
// clang-format on

} // namespace

QlnWindow::~QlnWindow()
{
    if (videoStarted_)
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    QlnWebSetCanvasCursor(0);
}

void QlnWindow::Create(int32_t, int32_t)
{
    window_ = reinterpret_cast<SDL_Window*>(&canvasToken);
    auto onKeyDown = [](int, const EmscriptenKeyboardEvent* event, void* self) -> EM_BOOL {
        // Keys with modifiers stay the browser's (reload, tabs, ...).
        if (event->ctrlKey || event->altKey || event->metaKey)
            return EM_FALSE;
        const int key = VirtualKey(*event);
        if (key == 0)
            return EM_FALSE;
        QlnWindow& window = *static_cast<QlnWindow*>(self);
        window.lastKey_ = key;
        window.OnKey(key);
        return EM_TRUE;
    };
    videoStarted_ = emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKeyDown)
        == EMSCRIPTEN_RESULT_SUCCESS;
    if (flags_ & kQlnWindowVisible)
        BringToFront();
    HidePointer();
}

int QlnWindow::Pump()
{
    if (!window_)
        return 0;
    // Events have already been delivered while the page had the thread between frames.
    const int key = closeRequested_ ? kKeyEscape : lastKey_;
    lastKey_ = 0;
    return key;
}

// Events reach the canvas window through the keydown callback, never as SDL events.
void QlnWindow::HandleEvent(const SDL_Event&) {}

void QlnWindow::SetTitle(const char* text)
{
    hasTitle_ = text != nullptr;
    title_ = text ? text : "";
    if (window_)
        emscripten_set_window_title(title_.c_str());
}

// The browser grants full screen only inside a user gesture, so the start screen asks for it
// when the viewer presses Start; here it can only be left.
bool QlnWindow::SetFullscreen(bool fullscreen)
{
    if (!window_)
        return false;
    if (!fullscreen && QlnWebIsFullscreen())
        emscripten_exit_fullscreen();
    return QlnWebIsFullscreen() == (fullscreen ? 1 : 0);
}

void QlnWindow::HidePointer() { QlnWebSetCanvasCursor(1); }

void QlnWindow::BringToFront()
{
    if (window_)
        QlnWebFocusCanvas();
}

int32_t QlnWindow::OuterWidth() const
{
    int width = 0, height = 0;
    if (window_)
        emscripten_get_canvas_element_size(kCanvas, &width, &height);
    return width;
}

int32_t QlnWindow::OuterHeight() const
{
    int width = 0, height = 0;
    if (window_)
        emscripten_get_canvas_element_size(kCanvas, &width, &height);
    return height;
}
