// What start-up says about data files as they come from elsewhere: a picture that is not a JPEG,
// a CMYK picture, a scene saved with LF line ends or by a later LightWave, a texture picture that
// does not decode. Each case runs the built kelvara-capture in a copy of the show directory (links
// to the originals) with one file replaced.
#include "app/child_process.h"
#include "support/environment_value.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/png_writer.h"
#include "support/jpeg_reader_test_encoder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTimeLimitSeconds = 300; // a hang, not a slow machine

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A flat picture of inverted CMYK samples, as Adobe's programs save them.
std::string CmykJpeg()
{
    const std::vector<uint8_t> samples(64 * 48 * 4, 200);
    TestJpegOptions options;
    options.cmyk = true;
    const std::vector<uint8_t> file = EncodeTestJpeg(samples, 64, 48, options);
    return {file.begin(), file.end()};
}

class LoadMessages : public testing::Test {
protected:
    void SetUp() override
    {
        program_ = showtest::BuiltCaptureProgram();
        if (program_.empty())
            GTEST_SKIP() << "no built show (KELVARA_SHOW_DIR)";
        show_ = fs::absolute(std::getenv("KELVARA_SHOW_DIR"));
        work_ = fs::path(testing::TempDir()) / ("kelvara-load-messages-" + std::to_string(getpid()));
        testsupport::SetEnvironmentValue("LP_NUM_THREADS", "0", false);
    }
    void TearDown() override { fs::remove_all(work_); }

    // Runs the show with file (relative to the show directory) holding bytes instead.
    showtest::ChildResult RunWith(const std::string& file, const std::string& bytes)
    {
        fs::remove_all(work_);
        fs::create_directories(work_ / "data");
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(show_ / "data"))
            files.push_back(entry.path().lexically_relative(show_)); // data/ may be a link
        for (const char* beside : {"tsv_kel.mp3", "tsv_kel.nfo"})
            if (fs::exists(show_ / beside))
                files.push_back(beside);
        for (const fs::path& relative : files)
            if (relative != file)
                testsupport::LinkFile(show_ / relative, work_ / relative);
        WriteText(work_ / file, bytes);
        return showtest::RunChild(
            program_,
            {program_, "--data", work_.string(), "--fps", "5", "--at", "0.1", "--out", (work_ / "frames").string()},
            kTimeLimitSeconds);
    }

    std::string program_;
    fs::path show_, work_;
};

} // namespace

TEST_F(LoadMessages, StartUpNamesTheFileAndWhyAndPicturesFromElsewhereLoad)
{
    const std::string scene = ReadText(show_ / "data/credits_scene.lws");
    ASSERT_EQ(scene.compare(0, 8, "LWSC\r\n1\r"), 0) << "the show's scenes are LightWave 5 scenes with CR LF";
    std::vector<uint8_t> rgba(16 * 16 * 4, 128);
    const fs::path png = fs::path(testing::TempDir()) / ("kelvara-png-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(QlnWritePng(png.string().c_str(), rgba.data(), 16, 16));
    const std::string pngBytes = ReadText(png);
    fs::remove(png);

    struct Case {
        const char* file;
        std::string bytes;
        int exitCode;
        std::string standardError;
    };
    const std::string failed = "kelvara-capture: start-up failed: ";
    const std::string warning = "kelvara-capture: warning: ";
    const Case cases[] = {
        {"data/loading.jpg", CmykJpeg(), 0, ""},
        {"data/credits_scene.lws", Replaced(scene, "\r\n", "\n"), 0, ""},
        {"data/loading.jpg", "hello", 1, failed + "data/loading.jpg: not a JPEG file (the loading screen)\n"},
        // The credits part draws the picture itself, and one of its objects has it as a texture.
        {"data/credits_light.jpg", pngBytes, 1,
         warning
             + "data/credits_gate.lwo: texture image data/credits_light.jpg: not a JPEG file; the surface is "
               "drawn without it\n"
             + failed + "data/credits_light.jpg: not a JPEG file (the credits module)\n"},
        {"data/credits_plate0a.jpg", pngBytes, 0,
         warning
             + "data/credits_plate0a.lwo: texture image data/credits_plate0a.jpg: not a JPEG file; the surface "
               "is drawn without it\n"},
        {"data/credits_scene.lws", Replaced(scene, "LWSC\r\n1\r\n", "LWSC\r\n3\r\n"), 1,
         failed
             + "data/credits_scene.lws: scene version 3 is not supported: only LightWave 5 scenes (LWSC 1) (the "
               "credits module)\n"},
    };
    for (const Case& c : cases) {
        const showtest::ChildResult result = RunWith(c.file, c.bytes);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.file << ": " << showtest::Describe(result);
        EXPECT_EQ(showtest::WithoutClosingLine(result.standardError), c.standardError) << c.file;
    }
}
