#include "overlay/overlay_toolkit.h"

#include "overlay/scan_lines.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// An offscreen device with the toolkit's two pictures in the loader's cache: a white picture,
// and a line picture whose top rows (the scan lines) are white and the rest (the fade band)
// black.
class OverlayToolkitTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device_.InitOffscreen(640, 480, 1));
        loader_ = new QlnImageLoader();
        AddPicture("data\\fx_white.jpg", [](int) { return 0xFFFFFFFFu; });
        AddPicture("data\\fx_line.jpg", [](int y) { return y < 4 ? 0xFFFFFFFFu : 0xFF000000u; });
        ASSERT_TRUE(OverlayPicturesLoad(*loader_));
        ClearTo(0, 0, 0);
    }

    void TearDown() override
    {
        loader_->Release();
        device_.Shutdown();
    }

    template <typename RowColour>
    void AddPicture(const char* name, RowColour rows)
    {
        auto* image = new QlnImage();
        ASSERT_TRUE(image->Create(32, 32));
        std::vector<uint32_t> pixels(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pixels[y * 32 + x] = rows(y);
        ASSERT_TRUE(loader_->LoadPixels(image, pixels.data()));
        ASSERT_TRUE(loader_->AddEntry(name, image));
        image->Release();
    }

    void ClearTo(float r, float g, float b)
    {
        const QlnColor colour{b, g, r, 1};
        device_.Clear(kClearTarget | kClearDepth, &colour);
    }

    // Red, green and blue at (x, y) of the target.
    std::vector<int> Pixel(int x, int y)
    {
        std::vector<uint8_t> rgba(640 * 480 * 4);
        device_.ReadFrame(rgba.data(), static_cast<int64_t>(rgba.size()));
        const uint8_t* p = &rgba[(y * 640 + x) * 4];
        return {p[0], p[1], p[2]};
    }

    QlnDevice device_;
    QlnImageLoader* loader_ = nullptr;
};

bool Near(const std::vector<int>& pixel, int r, int g, int b, int tolerance = 3)
{
    return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance
        && std::abs(pixel[2] - b) <= tolerance;
}

} // namespace

TEST_F(OverlayToolkitTest, LoadFailsWhenAPictureIsMissing)
{
    QlnImageLoader* empty = new QlnImageLoader();
    EXPECT_FALSE(OverlayPicturesLoad(*empty));
    EXPECT_FALSE(OverlayLoad(*empty));
    empty->Release();
}

TEST_F(OverlayToolkitTest, TheFlashAddsItsBrightnessTimesItself)
{
    ClearTo(0.2f, 0.2f, 0.2f);
    DrawFlash(1.0f);
    EXPECT_TRUE(Near(Pixel(320, 240), 255, 255, 255));
    ClearTo(0.2f, 0.2f, 0.2f);
    DrawFlash(0.5f);
    EXPECT_TRUE(Near(Pixel(320, 240), 51 + 64, 51 + 64, 51 + 64, 4));
}

TEST_F(OverlayToolkitTest, TheBarIsDrawnInItsColourOverItsRectangleOnly)
{
    const QlnColor orange{0.0f, 0.8196f, 0.9412f, 1.0f};
    DrawBar(100, 100, 200, 150, orange);
    EXPECT_TRUE(Near(Pixel(150, 125), 240, 209, 0));
    EXPECT_TRUE(Near(Pixel(250, 125), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(150, 160), 0, 0, 0));
}

TEST_F(OverlayToolkitTest, TheFadeDarkensByItsOpacity)
{
    for (float opacity : {0.0f, 0.25f, 0.5f, 1.0f}) {
        ClearTo(1, 1, 1);
        DrawFade(opacity);
        const int expected = static_cast<int>(255 * (1 - opacity) + 0.5f);
        EXPECT_TRUE(Near(Pixel(320, 240), expected, expected, expected, 4)) << opacity << ": " << Pixel(320, 240)[0];
    }
}

TEST_F(OverlayToolkitTest, ScanLinesAreThreePixelBandsAddedInTheirTint)
{
    for (int i = 0; i < kScanLineCount; ++i)
        ScanLineAt(i) = {600.0f, 1.0f}; // below the target: clipped away
    ScanLineAt(7) = {100.0f, 1.0f};
    DrawScanLinesUpTinted(0, 0.5f); // delta 0: the lines stay
    EXPECT_TRUE(Near(Pixel(320, 99), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(320, 101), 64, 64, 64, 6)) << Pixel(320, 101)[0];
    EXPECT_TRUE(Near(Pixel(320, 104), 0, 0, 0));
    EXPECT_TRUE(Near(Pixel(10, 150), 0, 0, 0));

    ClearTo(0, 0, 0);
    DrawScanLinesAlternate(0); // full white
    EXPECT_TRUE(Near(Pixel(320, 101), 255, 255, 255, 6));
}
