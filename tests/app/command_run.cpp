/*
 * Adapts testsupport's process and scratch folder helpers to plain strings, and derives the show
 * and build paths from KELVARA_SHOW_DIR.
 */
#include "command_run.h"

#include "app/video_encoder.h"

#include "support/scratch_directory.h"
#include "support/test_process.h"

#include <cstdlib>
#include <filesystem>

namespace commandtest {

Result RunCommand(const std::vector<std::string>& arguments, const std::string& directory,
                  const std::vector<std::string>& environment)
{
    testsupport::ProcessOptions options;
    options.directory = directory;
    options.environment = environment;
    const testsupport::ProcessResult run = testsupport::RunProcess(arguments, options);
    Result result;
    // Not started, timed out and ended by a signal all become -1, so a test that expects 1 or 2
    // cannot mistake a crash for a reported error.
    result.exitCode = run.started && !run.timedOut && run.signal == 0 ? run.exitCode : -1;
    result.out = run.standardOutput;
    result.err = run.standardError;
    return result;
}

std::string MakeScratchDirectory(const std::string& name) { return testsupport::MakeScratchDirectory(name).string(); }

std::string ShowDir()
{
    // An unset variable gives an empty string, since building one from a null pointer is not
    // allowed.
    const char* dir = std::getenv("KELVARA_SHOW_DIR");
    return dir != nullptr ? dir : "";
}

std::string ShowProgram(const char* name) { return testsupport::ProgramFile(ShowDir(), name); }

// Takes the parent by path text alone: /b/show gives /b.
std::string BuildDir() { return std::filesystem::path(ShowDir()).parent_path().string(); }

bool HaveProgram(const char* name) { return !FindProgramOnPath(name).empty(); }

} // namespace commandtest
