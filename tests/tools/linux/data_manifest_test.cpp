// The build runs the data tool every time with a manifest: it writes nothing while the files it
// listed are all there, and everything again when one is gone or the tool is newer than the list.
#include "tools/data_tool.h"
#include "tools/show_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(DataManifest, WritesNothingWhileTheListedFilesAreThereAndAllAgainWhenOneIsGone)
{
    const std::string dir = RunDataTool("--only text");
    ASSERT_FALSE(dir.empty());
    const std::string nfo = dir + "/tsv_kel.nfo";
    const std::string manifest = dir + "/files.txt";
    const std::string arguments = "--only text --manifest '" + manifest + "'";
    const std::string written = ReadText(nfo);
    ASSERT_FALSE(written.empty());

    ASSERT_TRUE(RunDataToolIn(dir, arguments));
    EXPECT_NE(ReadText(manifest).find(nfo), std::string::npos);

    WriteText(nfo, "kept");
    ASSERT_TRUE(RunDataToolIn(dir, arguments));
    EXPECT_EQ(ReadText(nfo), "kept") << "the list was whole, yet the tool wrote again";

    std::filesystem::remove(nfo);
    ASSERT_TRUE(RunDataToolIn(dir, arguments));
    EXPECT_EQ(ReadText(nfo), written);

    // A list older than the tool is a rebuilt tool's: it may write other bytes now.
    WriteText(nfo, "stale");
    std::filesystem::last_write_time(manifest,
                                     std::filesystem::last_write_time(DataToolPath()) - std::chrono::hours(1));
    ASSERT_TRUE(RunDataToolIn(dir, arguments));
    EXPECT_EQ(ReadText(nfo), written);
    std::filesystem::remove_all(dir);
}

TEST(DataManifest, RefusesOptionsItDoesNotKnow)
{
    for (const char* arguments : {"--manifest", "--only", "--only sound", "--manifest ''", "--faster yes"})
        EXPECT_FALSE(RunDataToolIn("/tmp/kelvara-datagen-never-made", arguments)) << arguments;
    EXPECT_FALSE(std::filesystem::exists("/tmp/kelvara-datagen-never-made"));
}

} // namespace
