/*
 * Starts a program with fork and execv, gathers its two outputs through pipes under a single
 * deadline, and turns the wait status into a ChildResult. RunChild passes the read ends to
 * ReadUntilClosed; when that reports the deadline has passed, the child is killed, and in both
 * cases it is then waited for so that no zombie stays. The other functions serve tests around such
 * a run: they locate the capture program, search its output for sanitizer reports, word a failure
 * message and cut off the closing line.
 */
#include "app/child_process.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace showtest {

namespace {

// Reads both of the child's outputs until they close; false when the deadline passes first.
bool ReadUntilClosed(int outFd, int errFd, ChildResult& result, std::chrono::steady_clock::time_point deadline)
{
    // Both pipes are watched together. Reading one to its end first could block for good while the
    // child waits for room in the other, full one.
    pollfd entries[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* texts[2] = {&result.standardOutput, &result.standardError};
    char buffer[4096];
    while (entries[0].fd >= 0 || entries[1].fd >= 0) {
        // Worked out afresh each round, so a child that keeps writing cannot stretch the limit.
        // The cast rounds toward zero, so less than a millisecond left counts as none.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const int ready = poll(entries, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            return true;
        // After a poll that timed out or was interrupted, revents is not looked at; the outer loop
        // goes back to the deadline check.
        for (int i = 0; ready > 0 && i < 2; ++i) {
            // Any event counts, not just POLLIN: a closed write end may show as POLLHUP alone, and
            // the read below then returns 0 and retires the entry.
            if (entries[i].fd < 0 || entries[i].revents == 0)
                continue;
            const ssize_t got = read(entries[i].fd, buffer, sizeof buffer);
            if (got > 0)
                texts[i]->append(buffer, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                entries[i].fd = -1; // closed: poll skips negative descriptors
        }
    }
    return true;
}

} // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments, int timeLimitSeconds)
{
    ChildResult result;
    // Everything the child needs is made before fork: other test threads may be running.
    std::vector<char*> argv;
    // The pointers lead into the caller's strings, which outlive the call. The const_cast only
    // suits execv's signature; it does not change the text.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int outPipe[2], errPipe[2];
    // With O_CLOEXEC, a program started by another thread does not inherit a write end and hold
    // off the end of file. The copies dup2 makes lack the flag, so the child's own output stays
    // open across execv.
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails, so that case shows as exit code 127 with started true.
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(127);
    }
    // The parent has to give up its write ends, or read would never return 0 and each run would
    // last until the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid > 0) {
        result.started = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
        if (!ReadUntilClosed(outPipe[0], errPipe[0], result, deadline)) {
            result.timedOut = true;
            kill(pid, SIGKILL);
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    if (pid < 0)
        return result;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

// The error_code overloads report a file system error as false instead of throwing, so callers
// need only test for an empty string.
std::string BuiltCaptureProgram()
{
    const char* showDir = std::getenv("KELVARA_SHOW_DIR");
    if (showDir == nullptr)
        return {};
    const std::filesystem::path program = std::filesystem::path(showDir) / "kelvara-capture";
    std::error_code error;
    if (!std::filesystem::exists(program, error)
        || !std::filesystem::is_directory(std::filesystem::path(showDir) / "data", error))
        return {};
    return program.string();
}

bool HasSanitizerReport(const std::string& text)
{
    // UndefinedBehaviorSanitizer's message lines say "runtime error:" and need not contain the
    // word "Sanitizer", hence the second search.
    return text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos;
}

std::string Describe(const ChildResult& result)
{
    // The order matters: a child killed at the limit also has signal set to SIGKILL, and would
    // read as a crash if signal were tested first.
    std::string text = !result.started ? "could not be started"
        : result.timedOut              ? "hung (killed at the time limit)"
        : result.signal != 0           ? "ended by signal " + std::to_string(result.signal)
                                       : "exited with " + std::to_string(result.exitCode);
    return text + "; standard error:\n" + result.standardError;
}

std::string WithoutClosingLine(const std::string& text)
{
    static const std::regex closing("kelvara-capture: [0-9]+ frames, show [0-9.]+ to [0-9.]+ s, [0-9.]+ s\n");
    // Starting at size - 2 steps over the final newline. For "a\nb\n" the search starts at 2 and
    // finds 1, so the last line starts at 2; a single line gives npos and starts at 0.
    const size_t previous = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
    const size_t lineStart = previous == std::string::npos ? 0 : previous + 1;
    if (!std::regex_match(text.substr(lineStart), closing))
        return text;
    return text.substr(0, lineStart);
}

} // namespace showtest
