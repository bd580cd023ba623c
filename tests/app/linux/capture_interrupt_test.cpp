// kelvara-capture stopped from outside (SIGINT, SIGTERM) or by a failed write: it ends at a frame
// boundary, writes every frame it counts and no partial file, says how far it got and exits with
// its code (128 + the signal after one). And the errors it finds before any work.
#include "app/command_run.h"
#include "app/png_check.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string Capture() { return commandtest::ShowDir() + "/kelvara-capture"; }

struct Stopped {
    int exitCode = -1;
    std::string err;
};

// Starts the capture with standard error to a file, waits (blocking on inotify, no polling)
// until `events` files have been renamed into or closed in `watched`, sends `signal`, and
// waits for the exit.
Stopped CaptureAndSignal(const std::vector<std::string>& arguments, const std::string& watched, uint32_t mask,
                         int events, int signal)
{
    const int notify = inotify_init1(IN_CLOEXEC);
    EXPECT_GE(notify, 0);
    inotify_add_watch(notify, watched.c_str(), mask);
    const std::string errPath = watched + "/../stderr-" + std::to_string(signal);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    alignas(inotify_event) char buffer[4096];
    for (int seen = 0; seen < events;) {
        const ssize_t got = read(notify, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(buffer + at)->len)
            ++seen;
    }
    close(notify);
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    Stopped stopped;
    stopped.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    FILE* err = std::fopen(errPath.c_str(), "r");
    for (int c; err != nullptr && (c = std::fgetc(err)) != EOF;)
        stopped.err.push_back(static_cast<char>(c));
    if (err != nullptr)
        std::fclose(err);
    return stopped;
}

class CaptureInterrupt : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(commandtest::ShowDir() + "/data/loading.jpg"))
            GTEST_SKIP() << "the show's data is not built";
    }
};

} // namespace

TEST_F(CaptureInterrupt, SigintLeavesOnlyWholeFramesAndExitsWith130)
{
    const std::string dir = commandtest::MakeScratchDirectory("interrupt-png");
    const std::string frames = dir + "/frames";
    std::filesystem::create_directories(frames);
    const Stopped stopped =
        CaptureAndSignal({Capture(), "--data", commandtest::ShowDir(), "--scale", "2", "--out", frames}, frames,
                         IN_MOVED_TO, 20, SIGINT);
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err;
    EXPECT_NE(stopped.err.find("stopped by SIGINT"), std::string::npos) << stopped.err;
    commandtest::ExpectOnlyWholeFramesKept(frames, stopped.err, 20);
}

TEST_F(CaptureInterrupt, SigtermEndsTheVideoWithTheFramesSoFarAndLeavesNoTemporaryFile)
{
    if (!commandtest::HaveProgram("ffmpeg") || !commandtest::HaveProgram("ffprobe"))
        GTEST_SKIP() << "ffmpeg and ffprobe are needed (tools/dev.sh installs them)";
    const std::string dir = commandtest::MakeScratchDirectory("interrupt-video");
    const std::string video = dir + "/show.mkv";
    // ffmpeg writing into its temporary file beside the video: frames are on their way.
    const Stopped stopped =
        CaptureAndSignal({Capture(), "--data", commandtest::ShowDir(), "--video", video}, dir, IN_MODIFY, 3, SIGTERM);
    EXPECT_EQ(stopped.exitCode, 143) << stopped.err;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "show.mkv" || name.rfind("stderr-", 0) == 0) << "left behind: " << name;
    }
    const commandtest::Result probe =
        commandtest::RunCommand({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                 "stream=nb_read_frames", "-of", "default=nw=1:nk=1", "file:" + video});
    EXPECT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_GT(std::atoi(probe.out.c_str()), 0) << probe.out;
}

// Where the system refuses the writes (not for root, who writes anyway).
TEST_F(CaptureInterrupt, AFolderItCannotWriteInIsFoundBeforeAnyWork)
{
    const std::string dir = commandtest::MakeScratchDirectory("before-work");
    const std::string readOnly = dir + "/read-only";
    std::filesystem::create_directories(readOnly);
    chmod(readOnly.c_str(), 0555);
    if (access(readOnly.c_str(), W_OK) == 0) {
        chmod(readOnly.c_str(), 0755);
        GTEST_SKIP() << "this user writes in read-only folders";
    }
    const std::string show = commandtest::ShowDir();
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
    } cases[] = {
        {{"--data", show, "--out", readOnly + "/frames"}, 1},
        {{"--data", show, "--video", readOnly + "/v/show.mp4"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {Capture()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.insert(arguments.end(), {"--to", "0.05"});
        const commandtest::Result result = commandtest::RunCommand(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[2] << ": " << result.err;
        EXPECT_NE(result.err.find("cannot write in"), std::string::npos) << result.err;
    }
    // Nothing was made for a capture that did not start.
    for (const char* name : {"/read-only/frames", "/read-only/v"})
        EXPECT_FALSE(std::filesystem::exists(dir + name)) << name;
    chmod(readOnly.c_str(), 0755);
}
TEST_F(CaptureInterrupt, AFailedWriteStopsTheRunWithOneLineAndLeavesOnlyWholeFiles)
{
    // A file-size limit below any frame's size: the first write fails as on a full disk.
    const std::string dir = commandtest::MakeScratchDirectory("full");
    const commandtest::Result result =
        commandtest::RunCommand({"sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\"", Capture(), "--data",
                                 commandtest::ShowDir(), "--from", "0.5", "--to", "30", "--out", dir});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.err.rfind("kelvara-capture: cannot write " + dir + "/frame-0000", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(".png: File too large\n"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir)); // no frame, no partial file
}
