// Finding the video encoder: a program on PATH, as this system marks a program, and nothing else.
#include "app/command_run.h"
#include "app/video_encoder.h"
#include "support/environment_value.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

TEST(VideoFiles, FindsAnExecutableOnPathAndNothingElse)
{
    const std::string dir = commandtest::MakeScratchDirectory("path");
    std::ofstream(dir + "/tool") << "#!/bin/sh\n";
    std::ofstream(dir + "/plain") << "text\n";
    // A folder normally carries execute bits as well, so testing those bits alone would accept it;
    // plain is the opposite case, a regular file without them.
    std::filesystem::create_directory(dir + "/folder");
    chmod((dir + "/tool").c_str(), 0755);
    const char* saved = std::getenv("PATH");
    // Copied, because changing PATH may invalidate the text getenv points to.
    const std::string savedPath = saved != nullptr ? saved : "";
    // The search has to get past a folder that does not exist before it reaches the real one.
    testsupport::SetEnvironmentValue("PATH", ("/nonexistent:" + dir).c_str());
    EXPECT_EQ(FindProgramOnPath("tool"), dir + "/tool");
    EXPECT_EQ(FindProgramOnPath("plain"), "");
    EXPECT_EQ(FindProgramOnPath("folder"), "");
    EXPECT_EQ(FindProgramOnPath("missing"), "");
    testsupport::SetEnvironmentValue("PATH", savedPath.c_str());
    std::filesystem::remove_all(dir);
}
