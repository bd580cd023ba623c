// kelvara-capture ended by its range, the show's end or Esc: it ends at a frame boundary, writes
// every frame it counts and no partial file, and says how far it got; what an earlier capture left
// in its folder, finished or not, is replaced or removed. And the errors it finds before any work.
#include "app/command_run.h"
#include "app/png_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Capture() { return commandtest::ShowProgram("kelvara-capture"); }

class CaptureRun : public testing::Test {
protected:
    // Skips instead of failing when the data is absent, and the body of the test then does not
    // run.
    void SetUp() override
    {
        if (!std::filesystem::exists(commandtest::ShowDir() + "/data/loading.jpg"))
            GTEST_SKIP() << "the show's data is not built";
    }
};

} // namespace

TEST_F(CaptureRun, ErrorsAreFoundBeforeAnyWork)
{
    const std::string dir = commandtest::MakeScratchDirectory("before-work");
    const std::string show = commandtest::ShowDir();
    // Exit code 2 is for options that are wrong in themselves, 1 for a show that cannot start. The
    // last row's folder exists but holds no data, unlike the /no-show one.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"--data", show, "--at", "10000", "--out", dir + "/a"}, 2, "0..222.8"},
        {{"--data", show, "--from", "300"}, 2, "0..222.8"},
        {{"--data", show, "--crf", "20", "--out", dir + "/b"}, 2, "--crf"},
        {{"--data", show, "--video", dir + "/c.mp4", "--size", "0x0"}, 2, "(want WxH, even, 16..7680 x 16..4320)"},
        {{"--data", dir + "/no-show", "--out", dir + "/d"}, 1, "start-up failed"},
        {{"--data", dir, "--out", dir + "/e"}, 1, "loading.jpg"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {Capture()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // Keeps a capture that starts after all down to three frames at 60 fps. It also puts the
        // end before the start in the --from 300 row, where the message about the allowed range is
        // still the one expected.
        arguments.insert(arguments.end(), {"--to", "0.05"});
        const commandtest::Result result = commandtest::RunCommand(arguments);
        // Entry 2 is the first option after --data and its folder, which is what tells the rows
        // apart.
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[2] << ": " << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // Nothing was made for a capture that did not start.
    for (const char* name : {"/a", "/b", "/c.mp4", "/d", "/e"})
        EXPECT_FALSE(std::filesystem::exists(dir + name)) << name;
}

TEST_F(CaptureRun, FromAndToCaptureTheFramesFromTheFirstSecondUpToTheLast)
{
    const std::string dir = commandtest::MakeScratchDirectory("range");
    const commandtest::Result result = commandtest::RunCommand(
        {Capture(), "--data", commandtest::ShowDir(), "--fps", "30", "--from", "1", "--to", "3", "--out", dir});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the first and
    // last are looked at; the zero-padded numbers make name order frame order.
    std::sort(names.begin(), names.end());
    // Two seconds at 30 fps are 60 frames, 30 to 89; frame 90 lies at 3 s, which --to leaves out.
    // The last time is 89 / 30 = 2.9666..., and the closing line is expected to cut it to 2.966,
    // not round it.
    ASSERT_EQ(names.size(), 60u);
    EXPECT_EQ(names.front(), "frame-000030.png");
    EXPECT_EQ(names.back(), "frame-000089.png");
    EXPECT_NE(result.err.find("60 frames, show 1.000 to 2.966 s"), std::string::npos) << result.err;
}

TEST_F(CaptureRun, EveryEndWritesEachFrameItCountsAndTheClosingLineSaysSo)
{
    // The show's own end goes through the same path (ShowLoop tests it on a short show).
    const struct {
        std::vector<std::string> arguments;
        size_t frames; // at 60 frames per second
    } cases[] = {
        {{"--from", "0.5", "--to", "1"}, 30},
        {{"--from", "0.5", "--key", "1:Esc"}, 30}, // the frames in flight when Esc comes too
    };
    // Both rows take in frames 30 to 59: the frame at 1 s is left out by --to and by Esc alike.
    for (const auto& c : cases) {
        const std::string dir = commandtest::MakeScratchDirectory("ends");
        std::vector<std::string> arguments = {Capture(), "--data", commandtest::ShowDir(), "--out", dir};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const commandtest::Result result = commandtest::RunCommand(arguments);
        ASSERT_EQ(result.exitCode, 0) << c.arguments[2] << ": " << result.err;
        // Counts everything in the folder, so a leftover partial file would fail to decode and
        // also spoil the count.
        size_t onDisk = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            EXPECT_TRUE(commandtest::DecodesWhole(entry.path().string())) << entry.path();
            ++onDisk;
        }
        EXPECT_EQ(onDisk, c.frames) << c.arguments[2];
        EXPECT_NE(result.err.find("kelvara-capture: " + std::to_string(onDisk) + " frames, show "), std::string::npos)
            << c.arguments[2] << ": " << result.err;
    }
}

TEST_F(CaptureRun, TheNextCaptureRemovesWhatAKilledOneLeftAndSaysSo)
{
    const std::string dir = commandtest::MakeScratchDirectory("stale");
    // Frames 7 and 8 are written by neither command below (--at 1 is frame 60, --to 0.1 ends with
    // frame 5), so their partial files can go only by being cleaned up, not by being overwritten.
    // notes.txt is not a capture's file and has to stay.
    for (const char* name : {".frame-000007.png.part", ".frame-000008.png.part", "notes.txt"})
        std::ofstream(dir + "/" + name) << "x";
    std::vector<std::string> arguments = {Capture(), "--data", commandtest::ShowDir(), "--at", "1", "--out", dir};
    // The video half runs only where ffmpeg is on PATH; the frame half is tested either way.
    const bool video = commandtest::HaveProgram("ffmpeg");
    if (video) {
        std::ofstream(dir + "/v.mkv.part") << "x";
        arguments = {Capture(), "--data",  commandtest::ShowDir(), "--to", "0.1", "--out",
                     dir,       "--video", dir + "/v.mkv"};
    }
    const commandtest::Result result = commandtest::RunCommand(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The count is exactly 2: neither notes.txt nor the video's partial file, which has a message
    // of its own, may be included.
    EXPECT_NE(result.err.find("removed 2 unfinished frame files an earlier capture left in " + dir), std::string::npos)
        << result.err;
    EXPECT_TRUE(std::filesystem::exists(dir + "/notes.txt"));
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    if (video) {
        EXPECT_NE(result.err.find("removed " + dir + "/v.mkv.part, left unfinished"), std::string::npos) << result.err;
        EXPECT_TRUE(std::filesystem::exists(dir + "/v.mkv"));
    }
}

TEST_F(CaptureRun, ASecondCaptureIntoTheSameFolderReplacesTheFramesItWritesAgain)
{
    const std::string dir = commandtest::MakeScratchDirectory("again");
    const std::string frame = dir + "/frame-000060.png";
    const std::vector<std::string> arguments = {Capture(), "--data", commandtest::ShowDir(), "--at", "1", "--out", dir};
    const commandtest::Result first = commandtest::RunCommand(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Spoils the frame so that a second capture which left existing files alone would be noticed.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(frame, std::ios::binary | std::ios::trunc) << "not the frame";
    const commandtest::Result second = commandtest::RunCommand(arguments);
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(commandtest::DecodesWhole(frame));
    // One file in all: the second run may leave neither a copy under another name nor a partial
    // file.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
}
