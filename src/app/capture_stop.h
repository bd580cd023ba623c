// Stopping a capture from outside: SIGINT and SIGTERM only raise a flag, which the capture reads
// at each frame boundary, so that every file it leaves is complete.
#pragma once

// Catches SIGINT and SIGTERM from now on (system calls restart after the handler), and lets a
// write past a file-size limit fail as a write does.
void CatchStopSignals();
// The signal that asked the capture to stop, or 0.
int StopSignal();
// The exit code after that signal: 128 + its number (130 for SIGINT, 143 for SIGTERM).
int StopExitCode(int signal);
