#include "app/capture_stop.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

} // namespace

void CatchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Past a file-size limit a write fails with its cause instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

int StopSignal() { return stopSignal; }

int StopExitCode(int signal) { return 128 + signal; }
