/*
 * Finds the built capture program, runs it through testsupport::RunProcess and puts the outcome
 * into words for test failures. A test gets the path from BuiltCaptureProgram, passes it to
 * RunChild, and gives the result or its text to the remaining functions.
 */
#include "app/child_process.h"

#include "support/test_process.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace showtest {

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments, int timeLimitSeconds)
{
    // The first entry is overwritten, not moved along, so callers must keep a slot for the
    // program's name ahead of the real arguments.
    std::vector<std::string> argv = arguments;
    if (!argv.empty())
        argv[0] = program;
    testsupport::ProcessOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    return testsupport::RunProcess(argv, options);
}

std::string BuiltCaptureProgram()
{
    const char* showDir = std::getenv("KELVARA_SHOW_DIR");
    if (showDir == nullptr)
        return {};
    const std::filesystem::path program = testsupport::ProgramFile(showDir, "kelvara-capture");
    // With an error code these calls return false instead of throwing, so a path that cannot be
    // examined counts as absent.
    std::error_code error;
    if (!std::filesystem::exists(program, error)
        || !std::filesystem::is_directory(std::filesystem::path(showDir) / "data", error))
        return {};
    return program.string();
}

bool HasSanitizerReport(const std::string& text)
{
    // UndefinedBehaviorSanitizer's lines say "runtime error:" without the word Sanitizer.
    return text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos;
}

std::string Describe(const ChildResult& result)
{
    // The order matters: a child killed at the time limit may also carry a signal, and should be
    // reported as hung.
    std::string text = !result.started ? "could not be started"
        : result.timedOut              ? "hung (killed at the time limit)"
        : result.signal != 0           ? "ended by signal " + std::to_string(result.signal)
                                       : "exited with " + std::to_string(result.exitCode);
    return text + "; standard error:\n" + result.standardError;
}

std::string WithoutClosingLine(const std::string& text)
{
    static const std::regex closing("kelvara-capture: [0-9]+ frames, show [0-9.]+ to [0-9.]+ s, [0-9.]+ s\n");
    // Starts before the final newline to find the one that precedes the last line: in "a\nb\n" the
    // search begins at index 2, finds 1, and the line starts at 2.
    const size_t previous = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
    const size_t lineStart = previous == std::string::npos ? 0 : previous + 1;
    if (!std::regex_match(text.substr(lineStart), closing))
        return text;
    return text.substr(0, lineStart);
}

} // namespace showtest
