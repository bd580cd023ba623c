#include "app/video_encoder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// ffmpeg reads names with a colon as protocols (http:, pipe:) and ones that start with '-' as
// options; the file: protocol makes any path a plain file.
std::string AsFile(const std::string& path) { return "file:" + path; }

std::string Decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// Starts the program with the arguments (argv[0] included); its standard input is `input`
// when that is not -1. -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& arguments, int input)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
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
    return failed == 0 ? pid : -1;
}

// True when the process ran and exited with 0.
bool WaitSucceeded(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A new, empty file beside the output for the video alone; "" when none can be made.
std::string MakeTemporaryBeside(const std::string& output)
{
    const std::filesystem::path path(output);
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + "-XXXXXX.mp4")).string();
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        return "";
    close(fd);
    return pattern;
}

} // namespace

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

VideoEncoder::~VideoEncoder()
{
    std::string ignored;
    StopEncoding(ignored);
    RemoveTemporary();
}

bool VideoEncoder::Start(const VideoSettings& settings, std::string& error)
{
    settings_ = settings;
    frameBytes_ = static_cast<size_t>(settings.width) * settings.height * 4;
    temporary_ = MakeTemporaryBeside(settings.output);
    if (temporary_.empty()) {
        error = "cannot make a file beside " + settings.output;
        return false;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "cannot make a pipe to ffmpeg";
        return false;
    }
    // A write to an encoder that has stopped must come back as an error, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string size = std::to_string(settings.width) + "x" + std::to_string(settings.height);
    encoder_ = Spawn({settings.ffmpeg,
                      "-hide_banner",
                      "-nostats",
                      "-loglevel",
                      "error",
                      "-y",
                      "-f",
                      "rawvideo",
                      "-pix_fmt",
                      "rgba",
                      "-s",
                      size,
                      "-r",
                      std::to_string(settings.fps),
                      "-i",
                      "pipe:0",
                      "-an",
                      "-c:v",
                      "libx264",
                      "-crf",
                      std::to_string(settings.crf),
                      "-pix_fmt",
                      "yuv420p",
                      "-f",
                      "mp4",
                      AsFile(temporary_)},
                     fds[0]);
    close(fds[0]);
    pipe_ = fds[1];
    if (encoder_ < 0) {
        error = "cannot start " + settings.ffmpeg;
        return false;
    }
    return true;
}

bool VideoEncoder::WriteFrame(const uint8_t* rgba)
{
    if (pipe_ < 0 || !WriteAll(pipe_, rgba, frameBytes_))
        return false;
    ++frames_;
    return true;
}

bool VideoEncoder::StopEncoding(std::string& error)
{
    if (pipe_ >= 0) {
        close(pipe_);
        pipe_ = -1;
    }
    if (encoder_ < 0)
        return true;
    const bool encoded = WaitSucceeded(encoder_);
    encoder_ = -1;
    if (!encoded)
        error = "ffmpeg could not encode the video";
    return encoded;
}

bool VideoEncoder::Mux(double musicStart, std::string& error)
{
    const std::string length = Decimal(static_cast<double>(frames_) / settings_.fps);
    std::vector<std::string> arguments = {settings_.ffmpeg, "-hide_banner", "-nostats", "-loglevel",
                                          "error",          "-y",           "-i",       AsFile(temporary_)};
    if (!settings_.music.empty()) {
        // Seeking the input decodes up to the point, so the music starts on the first frame.
        arguments.insert(arguments.end(),
                         {"-ss", Decimal(musicStart), "-i", AsFile(settings_.music), "-map", "0:v:0", "-map", "1:a:0",
                          "-c:a", "aac", "-b:a", "192k", "-af", "apad"});
    }
    // Padded music and -t: the sound track ends with the last frame, even past the music's end.
    arguments.insert(arguments.end(), {"-c:v", "copy", "-t", length});
    const char* container = VideoContainerFor(settings_.output);
    if (std::strcmp(container, "mp4") == 0)
        arguments.insert(arguments.end(), {"-movflags", "+faststart"});
    arguments.insert(arguments.end(), {"-f", container, AsFile(settings_.output)});
    const pid_t muxer = Spawn(arguments, -1);
    if (muxer < 0 || !WaitSucceeded(muxer)) {
        error = "ffmpeg could not write " + settings_.output;
        return false;
    }
    return true;
}

bool VideoEncoder::Finish(double musicStart, std::string& error)
{
    const bool encoded = StopEncoding(error);
    bool written = false;
    if (encoded && frames_ == 0)
        error = "no frames were captured";
    else if (encoded)
        written = Mux(musicStart, error);
    RemoveTemporary();
    return written;
}

void VideoEncoder::RemoveTemporary()
{
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
}
