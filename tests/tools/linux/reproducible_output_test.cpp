// Running the data tool again gives the same bytes as the build's run: fixed seeds, no clock, no
// dependence on thread timing.
#include "tools/data_tool.h"
#include "tools/show_data.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Removes the tool's scratch directory however the test ends.
struct ScratchDirectory {
    std::string path;
    ~ScratchDirectory()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
};

void ExpectSameFiles(const std::string& fresh, const std::string& relative)
{
    const std::vector<uint8_t> again = ReadBytes(fresh + "/" + relative);
    const std::vector<uint8_t> built = ReadBytes(ShowDirectory() + "/" + relative);
    ASSERT_FALSE(again.empty()) << relative;
    EXPECT_TRUE(again == built) << relative << " differs between runs";
}

} // namespace

TEST(ReproducibleOutput, PicturesAndTextAreTheSameBytesOnASecondRun)
{
    const ScratchDirectory pictureRun{RunDataTool("--only pictures")};
    const ScratchDirectory textRun{RunDataTool("--only text")};
    const std::string& fresh = pictureRun.path;
    const std::string& text = textRun.path;
    ASSERT_FALSE(fresh.empty());
    ASSERT_FALSE(text.empty());
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fresh + "/data")) {
        if (entry.path().extension() != ".jpg")
            continue;
        ExpectSameFiles(fresh, "data/" + entry.path().filename().string());
        ++pictures;
    }
    EXPECT_GE(pictures, 26);
    ExpectSameFiles(text, "tsv_kel.nfo");
}

TEST(ReproducibleOutput, MusicIsTheSameBytesOnASecondRun)
{
    const ScratchDirectory musicRun{RunDataTool("--only music")};
    ASSERT_FALSE(musicRun.path.empty());
    ExpectSameFiles(musicRun.path, "tsv_kel.mp3");
}
