// The unfinished files of a capture killed hard: removed by name, and only those names.
#include "app/partial_files.h"
#include "command_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

TEST(PartialFiles, TheNextCaptureRemovesOnlyItsOwnUnfinishedFrames)
{
    const std::string dir = commandtest::MakeScratchDirectory("partial");
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        // The capture's own unfinished frames.
        {".frame-000012.png.part", true},
        {".loading-000003.png.part", true},
        // A finished frame, names the capture does not write (no number, not hidden, another
        // prefix), and a video's, which only a capture of that video removes.
        {"frame-000012.png", false},
        {".frame-12a.png.part", false},
        {".frame-.png.part", false},
        {"frame-000012.png.part", false},
        {".notes-000001.png.part", false},
        {"v.mp4.part", false},
    };
    for (const auto& c : cases)
        std::ofstream(dir + "/" + c.name) << "x";
    int expected = 0;
    for (const auto& c : cases)
        expected += c.removed ? 1 : 0;
    EXPECT_EQ(RemovePartialFrames(dir), expected);
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir + "/" + c.name), !c.removed) << c.name;
    EXPECT_EQ(PartialFrameName("frame-000012.png"), ".frame-000012.png.part");
    EXPECT_EQ(PartialVideoPath("/x/v.mp4"), "/x/v.mp4.part");
    std::filesystem::remove_all(dir);
}
