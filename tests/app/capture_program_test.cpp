// kelvara-capture as a program: exit codes, the start-up failure line, and identical frames
// from two runs.
#include "app/module_table.h"
#include "app/schedule.h"
#include "app/show_end.h"
#include "command_run.h"
#include "support/scratch_directory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using commandtest::ShowDir;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty, so
// comparing it with a written frame fails.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

commandtest::Result RunCapture(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), commandtest::ShowProgram("kelvara-capture"));
    return commandtest::RunCommand(arguments);
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. A test
// that expects one line therefore also expects the message to end its line.
int LineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

class CaptureProgram : public testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so a missing program gives this
    // one message instead of a string of odd exit codes.
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(commandtest::ShowProgram("kelvara-capture")))
            << "build kelvara-capture before running these tests";
    }
};

} // namespace

TEST_F(CaptureProgram, HelpPrintsTheOptionsAndBadOptionsExitWithTwo)
{
    const commandtest::Result help = RunCapture({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--data", "--fps", "--from", "--to", "--at", "--scale", "--key", "--loading", "--out", "--bench", "--slots"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    // Usage errors exit with 2, which sets them apart from the 1 of a start-up that failed.
    const std::vector<std::vector<std::string>> bad = {{"--fps", "0"}, {"--scale"}, {"--key", "3:X"}, {"--what"}};
    for (const std::vector<std::string>& arguments : bad) {
        const commandtest::Result outcome = RunCapture(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments[0];
        EXPECT_EQ(LineCount(outcome.err), 1) << arguments[0] << ": " << outcome.err;
    }
}

TEST_F(CaptureProgram, SlotsPrintsTheSlotTableAtTheRunsRate)
{
    // Two rates, because a slot's end is computed from the frame rate while its start is not.
    for (const int fps : {1, 60}) {
        const commandtest::Result slots = RunCapture({"--slots", "--fps", std::to_string(fps)});
        EXPECT_EQ(slots.exitCode, 0);
        EXPECT_EQ(slots.err, "");
        std::istringstream lines(slots.out);
        int slot = -1, count = 0;
        double start = 0, end = 0, previousEnd = 0;
        // Reading stops at the first thing that is not a number as well as at the end of the
        // output; the eof check after the loop tells the two apart.
        while (lines >> slot >> start >> end) {
            EXPECT_EQ(slot, count) << slots.out;
            // Slots must join without a gap, the first starting at 0. Both numbers here come from
            // the printed table, so the tolerance is tiny; the comparisons with the schedule's own
            // values allow 1e-4 for rounding in the print.
            EXPECT_NEAR(start, count == 0 ? 0.0 : previousEnd, 1e-9) << "slot " << slot;
            EXPECT_NEAR(start, SlotStartSeconds(slot), 1e-4) << "slot " << slot;
            EXPECT_NEAR(end, SlotEndSeconds(slot, fps), 1e-4) << "slot " << slot;
            previousEnd = end;
            ++count;
        }
        EXPECT_TRUE(lines.eof()) << slots.out;
        EXPECT_EQ(count, kSlotCount) << slots.out;
    }
}

TEST_F(CaptureProgram, AFailedStartUpExitsWithOneAndNamesWhatFailedInOneLine)
{
    // An existing folder without show data, so the failure has to name the file that is not there.
    // The second run below names a folder that does not exist at all.
    const std::string empty = testsupport::MakeScratchDirectory("empty-show").string();
    const commandtest::Result missing = RunCapture({"--data", empty});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(LineCount(missing.err), 1) << missing.err;
    EXPECT_NE(missing.err.find("loading.jpg"), std::string::npos) << missing.err;

    const commandtest::Result noDirectory = RunCapture({"--data", empty + "/nowhere"});
    EXPECT_EQ(noDirectory.exitCode, 1);
    EXPECT_EQ(LineCount(noDirectory.err), 1) << noDirectory.err;
}

TEST_F(CaptureProgram, TwoRunsWriteTheSameFrames)
{
    ASSERT_TRUE(std::filesystem::exists(ShowDir() + "/data/loading.jpg")) << "the show's data is not built";
    const std::string base = (testsupport::MakeScratchDirectory("frames") / "run").string();
    // Ten frames a second keep the run short; 34 s is just after the first part switch.
    const std::vector<std::string> common = {"--data", ShowDir(), "--fps", "10", "--at", "1,3.5,34", "--to", "34.1"};
    std::vector<std::string> firstArguments = common, secondArguments = common;
    // Each run gets its own folder, otherwise the second would replace the frames it is to be
    // compared with.
    firstArguments.insert(firstArguments.end(), {"--out", base + "-a"});
    secondArguments.insert(secondArguments.end(), {"--out", base + "-b"});
    const commandtest::Result first = RunCapture(firstArguments);
    const commandtest::Result second = RunCapture(secondArguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    int compared = 0;
    // Goes by the names in the first folder; a frame the second run did not write reads as empty
    // and shows up as a difference.
    for (const auto& entry : std::filesystem::directory_iterator(base + "-a")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(ReadText(entry.path().string()), ReadText(base + "-b/" + name)) << name;
        ++compared;
    }
    // At 10 fps the times 1, 3.5 and 34 s are frames 10, 35 and 340, hence three files, the first
    // of them named frame-000010.png.
    EXPECT_EQ(compared, 3);
    EXPECT_TRUE(std::filesystem::exists(base + "-a/frame-000010.png"));
}

TEST_F(CaptureProgram, WithSoundTheMusicPlaysAndTheTimerRunsTheShowInRealTime)
{
    ASSERT_TRUE(std::filesystem::exists(ShowDir() + "/tsv_kel.mp3")) << "the show's data is not built";
    const std::string base = (testsupport::MakeScratchDirectory("sound") / "frames").string();
    // The test environment selects SDL's dummy audio driver, which pulls samples at the device rate.
    const commandtest::Result outcome =
        RunCapture({"--data", ShowDir(), "--sound", "--fps", "10", "--at", "0.5", "--out", base});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    // Only the closing line, standard error not being a terminal.
    EXPECT_EQ(LineCount(outcome.err), 1) << outcome.err;
    // The timer's own thread sets the show time, so the frame is at 0.5 s or a little after.
    EXPECT_NE(outcome.err.find("kelvara-capture: 1 frames, show 0.5"), std::string::npos) << outcome.err;
    // The extension is what follows the last dot, so a file whose name goes on after .png is not
    // counted as a frame.
    int frames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(base))
        frames += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(frames, 1);
}
