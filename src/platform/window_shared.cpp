// What the window does alike on every platform; the rest is its platform folder's window.
#include "platform/window.h"

QlnWindow::QlnWindow(int32_t width, int32_t height, uint32_t flags, const char* title) : flags_(flags)
{
    SetTitle(title);
    Create(width, height);
}

QlnWindow::QlnWindow(NoWindow, uint32_t flags, const char* title) : flags_(flags) { SetTitle(title); }
