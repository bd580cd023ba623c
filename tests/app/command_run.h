// Runs a program from an argument vector (no shell) for the capture, video and install tests,
// and collects its exit code and output.
#pragma once

#include <string>
#include <vector>

namespace commandtest {

struct Result {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out, err;
};

// Runs arguments[0] (a path, or a name looked up on PATH) in directory (empty: this one),
// with environment entries "NAME=value" added to or replacing this process's.
Result RunCommand(const std::vector<std::string>& arguments, const std::string& directory = "",
                  const std::vector<std::string>& environment = {});

// A fresh empty directory under the test temporary directory.
std::string MakeScratchDirectory(const std::string& name);

std::string ShowDir();                     // KELVARA_SHOW_DIR
std::string ShowProgram(const char* name); // the built program `name` in the show directory
std::string BuildDir();                    // the build tree the show directory belongs to
bool HaveProgram(const char* name);        // on PATH

} // namespace commandtest
