// Finding the video encoder: a program on PATH, as this system marks a program, and nothing else.
#include "app/command_run.h"
#include "app/video_encoder.h"
#include "support/environment_value.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// A program is a file named NAME.exe; PATH's folders are separated by semicolons.
TEST(VideoFiles, FindsAnExecutableOnPathAndNothingElse)
{
    const std::filesystem::path dir = commandtest::MakeScratchDirectory("path");
    std::ofstream(dir / "tool.exe") << "MZ";
    std::ofstream(dir / "plain") << "text\n";
    std::filesystem::create_directory(dir / "folder.exe");
    const char* saved = std::getenv("PATH");
    const std::string savedPath = saved != nullptr ? saved : "";
    testsupport::SetEnvironmentValue("PATH", ("C:\\nonexistent;" + dir.string()).c_str());
    EXPECT_EQ(std::filesystem::path(FindProgramOnPath("tool")), dir / "tool.exe");
    EXPECT_EQ(FindProgramOnPath("plain"), "");
    EXPECT_EQ(FindProgramOnPath("folder"), "");
    EXPECT_EQ(FindProgramOnPath("missing"), "");
    testsupport::SetEnvironmentValue("PATH", savedPath.c_str());
    std::filesystem::remove_all(dir);
}
