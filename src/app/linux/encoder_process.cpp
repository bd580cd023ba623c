#include "app/encoder_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/video_encoder.h"

extern char** environ;

pid_t StartEncoderProcess(const std::vector<std::string>& arguments, int* input)
{
    if (input)
        *input = -1;
    int fds[2] = {-1, -1};
    if (input && pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    // A write to an encoder that has stopped must come back as an error, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input)
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A group of its own: Ctrl-C in the terminal reaches the capture alone, which then ends
    // the video in order instead of ffmpeg breaking off in the middle.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (input) {
        close(fds[0]);
        *input = failed == 0 ? fds[1] : -1;
        if (failed != 0)
            close(fds[1]);
    }
    return failed == 0 ? pid : -1;
}

bool WaitForEncoderProcess(pid_t process)
{
    int status = 0;
    while (waitpid(process, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteToEncoder(int input, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(input, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void CloseEncoderInput(int input) { close(input); }

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

std::string FindProgramOnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    const std::string list = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= list.size()) {
        const size_t colon = std::min(list.find(':', begin), list.size());
        const std::string directory = colon > begin ? list.substr(begin, colon - begin) : ".";
        const std::string candidate = directory + "/" + name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = colon + 1;
    }
    return "";
}
