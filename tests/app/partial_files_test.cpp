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
        {".frame-000012.png.part", true},
        {".loading-000003.png.part", true},
        {"frame-000012.png", false},         // a finished frame
        {".frame-12a.png.part", false},      // not a number the capture writes
        {".frame-.png.part", false},
        {"frame-000012.png.part", false},    // not hidden: not the capture's
        {".notes-000001.png.part", false},
        {"v.mp4.part", false},               // a video's, removed by the video's own capture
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
