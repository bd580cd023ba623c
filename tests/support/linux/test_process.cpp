#include "support/test_process.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& change : changes)
            replaced = replaced || text.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
        if (!replaced)
            merged.push_back(text);
    }
    merged.insert(merged.end(), changes.begin(), changes.end());
    return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both of the child's outputs until they close; false when the deadline passes first.
bool ReadUntilClosed(int outFd, int errFd, ProcessResult& result, int timeLimitSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    pollfd entries[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* texts[2] = {&result.standardOutput, &result.standardError};
    char buffer[4096];
    while (entries[0].fd >= 0 || entries[1].fd >= 0) {
        int wait = -1;
        if (timeLimitSeconds > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            wait = static_cast<int>(left.count());
        }
        const int ready = poll(entries, 2, wait);
        if (ready < 0 && errno != EINTR)
            return true;
        for (int i = 0; ready > 0 && i < 2; ++i) {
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

ProcessResult RunProcess(const std::vector<std::string>& arguments, const ProcessOptions& options)
{
    ProcessResult result;
    if (arguments.empty())
        return result;
    // posix_spawn, not fork: other test threads may be running and holding locks.
    std::vector<std::string> argv = arguments, envp = MergedEnvironment(options.environment);
    std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    pid_t pid = -1;
    result.started =
        posix_spawnp(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envPointers.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (result.started && !ReadUntilClosed(outPipe[0], errPipe[0], result, options.timeLimitSeconds)) {
        result.timedOut = true;
        kill(pid, SIGKILL);
    }
    close(outPipe[0]);
    close(errPipe[0]);
    if (!result.started)
        return result;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

std::string ProgramFile(const std::string& directory, const std::string& name) { return directory + "/" + name; }

} // namespace testsupport
