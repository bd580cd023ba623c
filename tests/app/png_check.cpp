#include "app/png_check.h"

#include <png.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace commandtest {

bool DecodesWhole(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read && image.warning_or_error == 0;
}

void ExpectOnlyWholeFramesKept(const std::string& folder, const std::string& err, int least)
{
    int whole = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("frame-", 0), 0u) << "left behind: " << name;
        EXPECT_TRUE(DecodesWhole(entry.path().string())) << name;
        ++whole;
    }
    EXPECT_GE(whole, least);
    EXPECT_NE(err.find(std::to_string(whole) + " frames kept"), std::string::npos) << err;
}

} // namespace commandtest
