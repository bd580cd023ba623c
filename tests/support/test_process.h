// Runs a program as a child process, without a shell, for the tests that start the built programs:
// its standard input empty, its standard output and error kept, a time limit so that a hang shows
// as a failure instead of stalling ctest.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProcessOptions {
    std::string directory;                // where it starts; empty: this process's working directory
    std::vector<std::string> environment; // "NAME=value" entries added to or replacing this process's
    int timeLimitSeconds = 0;             // a generous bound for a hang, never a measure of speed; 0: none
};

struct ProcessResult {
    bool started = false;  // false: the program could not be run at all
    bool timedOut = false; // killed at the time limit
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it (a crash, or the kill at the time limit)
    std::string standardOutput;
    std::string standardError;
};

// Runs arguments[0] (a path, or a name looked up on PATH) with the rest as its arguments.
ProcessResult RunProcess(const std::vector<std::string>& arguments, const ProcessOptions& options = {});

// The file of the program `name` in directory, as this system names programs.
std::string ProgramFile(const std::string& directory, const std::string& name);

} // namespace testsupport
