#include "platform/console.h"

QlnConsole::QlnConsole(int32_t width, int32_t height, uint32_t flags, const char* title)
    : QlnWindow(NoWindow{}, flags, title)
{}

void QlnConsole::Print(const char* format, ...) {}
