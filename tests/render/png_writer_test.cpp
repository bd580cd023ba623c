#include "render/png_writer.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

namespace {

TEST(PngWriterTest, WritesAFileLibpngReadsBackUnchanged)
{
    std::vector<uint8_t> rgba(3 * 2 * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 10);
    ASSERT_TRUE(QlnWritePng("png_writer_test.png", rgba.data(), 3, 2, 1, true));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "png_writer_test.png"));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, rgba);
}

TEST(PngWriterTest, RefusesUnusableArguments)
{
    const uint8_t pixel[4] = {};
    EXPECT_FALSE(QlnWritePng("no/such/dir/x.png", pixel, 1, 1));
    EXPECT_FALSE(QlnWritePng("x.png", nullptr, 1, 1));
    EXPECT_FALSE(QlnWritePng("x.png", pixel, 0, 1));
    EXPECT_FALSE(QlnWritePng("x.png", pixel, 1, 1, 12));
}

TEST(PngWriterTest, AFailedWriteGivesItsCauseOnce)
{
    const std::vector<uint8_t> rgba(64 * 64 * 4, 77);
    const struct {
        const char* path;
        const char* cause;
    } cases[] = {
        {"/dev/full", "No space left on device"}, // every write fails, as on a full disk
        {"no/such/dir/x.png", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(QlnWritePng(c.path, rgba.data(), 64, 64, 0, false, &error)) << c.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); // no text of the library's own
        EXPECT_EQ(error, c.cause) << c.path;
    }
}

} // namespace
