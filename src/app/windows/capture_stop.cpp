#include "app/capture_stop.h"

#include <windows.h>

#include <csignal>

namespace {

volatile LONG stopSignal = 0;

// Ctrl-C asks as SIGINT does; Ctrl-Break, closing the console and logging off or shutting down
// as SIGTERM does. Windows ends the process once the handler returns from the last three, so
// the handler waits there for the capture to finish its files and exit on its own (the system
// allows a few seconds).
BOOL WINAPI OnConsoleControl(DWORD event)
{
    const LONG signal = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
    InterlockedCompareExchange(&stopSignal, signal, 0);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    Sleep(INFINITE);
    return TRUE;
}

} // namespace

void CatchStopSignals() { SetConsoleCtrlHandler(OnConsoleControl, TRUE); }

int StopSignal() { return static_cast<int>(InterlockedCompareExchange(&stopSignal, 0, 0)); }

int StopExitCode(int signal) { return 128 + signal; }
