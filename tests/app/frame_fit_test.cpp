// Fitting the 4:3 frame into other sizes: where the picture goes, the scale it is rendered at,
// and what the filter makes of the rendered frame.
#include "app/frame_fit.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// An output size, then what FitFrame must give for it: the picture's top left corner and size in
// output pixels, and the render scale.
struct FitCase {
    int width, height;
    int x, y, pictureWidth, pictureHeight, scale;
};

std::vector<uint8_t> Frame(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 77; // whatever blending left: not a transparency
    }
    return pixels;
}

// Four bytes a pixel and no padding between rows. The cast makes the offset arithmetic size_t
// before the multiplication.
const uint8_t* Pixel(const uint8_t* frame, int width, int x, int y)
{
    return frame + (static_cast<size_t>(y) * width + x) * 4;
}

} // namespace

TEST(FrameFit, CentresTheLargestFourByThreePictureAndRendersAtTheScaleThatCoversIt)
{
    // At 1280 x 720 the height limits: 720 * 4 / 3 = 960 wide, with (1280 - 960) / 2 = 160 on each
    // side, and 960 / 640 = 1.5 is rounded up to scale 2. At 800 x 800 the width limits, leaving
    // 100 rows above. The last case would need 5760 / 640 = 9, over the limit of 8; the 320 x 240
    // one shows that the scale does not fall below 1.
    const FitCase cases[] = {
        {640, 480, 0, 0, 640, 480, 1},       {1280, 960, 0, 0, 1280, 960, 2},
        {1920, 1080, 240, 0, 1440, 1080, 3}, // 1920 x 1440 made smaller, not 1280 x 960 made larger
        {1280, 720, 160, 0, 960, 720, 2},    {320, 240, 0, 0, 320, 240, 1},
        {800, 800, 0, 100, 800, 600, 2},     {642, 480, 1, 0, 640, 480, 1},
        {7680, 4320, 960, 0, 5760, 4320, 8}, // past the largest scale: that one
    };
    for (const FitCase& c : cases) {
        const FrameFit fit = FitFrame(c.width, c.height, 640, 480, 8);
        EXPECT_EQ(fit.pictureX, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(fit.pictureY, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(fit.pictureWidth, c.pictureWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fit.pictureHeight, c.pictureHeight) << c.width << "x" << c.height;
        EXPECT_EQ(fit.renderScale, c.scale) << c.width << "x" << c.height;
    }
}

TEST(FrameFitter, TheFullHdFrameHasBlackBarsAndAFourByThreePictureOfTheRenderedColour)
{
    const FrameFit fit = FitFrame(1920, 1080, 640, 480, 8);
    // The fitter is told the size of the frames it will get, here 1920 x 1440 at scale 3. The
    // picture is 1440 x 1080, so the filter has to shrink by 4/3 each way.
    FrameFitter fitter(fit, 640 * fit.renderScale, 480 * fit.renderScale);
    ASSERT_FALSE(fitter.IsIdentity());
    const std::vector<uint8_t> source = Frame(1920, 1440, 250, 128, 3);
    const uint8_t* out = fitter.Fit(source.data());
    for (int y : {0, 539, 1079}) {
        // The picture spans columns 240 to 1679, so 239 and 1680 are the bar pixels touching it. A
        // filter that spilled over the edge would show there first.
        for (int x : {0, 239, 1680, 1919}) {
            const uint8_t* bar = Pixel(out, 1920, x, y);
            EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << x << "," << y;
        }
        // Flat colour stays exactly flat: the filter's weights add up to one.
        for (int x : {240, 960, 1679}) {
            const uint8_t* picture = Pixel(out, 1920, x, y);
            EXPECT_EQ(picture[0], 250) << x << "," << y;
            EXPECT_EQ(picture[1], 128) << x << "," << y;
            EXPECT_EQ(picture[2], 3) << x << "," << y;
            // Frame puts 77 in the fourth byte, so 255 here shows that the fitter writes an opaque
            // alpha of its own.
            EXPECT_EQ(picture[3], 255);
        }
    }
}

TEST(FrameFitter, AveragesTheSourcePixelsEachOutputPixelCovers)
{
    // 4 x 2 source into a 2 x 1 picture: each output pixel is the mean of a 2 x 2 block.
    std::vector<uint8_t> source = Frame(4, 2, 0, 0, 0);
    // Red values only; the other colours stay 0. The left block gives (0 + 100 + 20 + 80) / 4 =
    // 50, the right one (200 + 40 + 0 + 0) / 4 = 60.
    const uint8_t values[2][4] = {{0, 100, 200, 40}, {20, 80, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source[(y * 4 + x) * 4] = values[y][x];
    // The base size is the source's own 4 x 2 with a largest scale of 1. Both shapes are 2:1, so
    // the picture fills the output and there are no bars.
    FrameFit fit = FitFrame(2, 1, 4, 2, 1);
    ASSERT_EQ(fit.pictureWidth, 2);
    ASSERT_EQ(fit.pictureHeight, 1);
    FrameFitter fitter(fit, 4, 2);
    const uint8_t* out = fitter.Fit(source.data());
    EXPECT_EQ(out[0], 50);
    EXPECT_EQ(out[4], 60);
}

TEST(FrameFitter, TheRenderedSizeItselfIsPassedThroughUntouched)
{
    const FrameFit fit = FitFrame(1280, 960, 640, 480, 8);
    FrameFitter fitter(fit, 1280, 960);
    const std::vector<uint8_t> source = Frame(1280, 960, 1, 2, 3);
    EXPECT_TRUE(fitter.IsIdentity());
    // Compares addresses, not pixels: the fitter must hand back the caller's buffer without a
    // copy, so the result lives only as long as the source does.
    EXPECT_EQ(fitter.Fit(source.data()), source.data());
}

TEST(FrameFitter, AFrameDrawnAtThePicturesSizeIsPlacedBetweenTheBarsPixelForPixel)
{
    const FrameFit fit = FitFrame(1920, 1080, 640, 480, 8);
    ASSERT_EQ(fit.pictureWidth, 1440);
    std::vector<uint8_t> source = Frame(1440, 1080, 10, 20, 30);
    // The remainder keeps the row in range: column 1200 marks row 120. The cast wraps, so column
    // 300 stores 44. A picture shifted by a row or column would miss these marks, which flat
    // colour could not reveal.
    for (int x = 0; x < 1440; ++x)
        source[(static_cast<size_t>(x % 1080) * 1440 + x) * 4] = static_cast<uint8_t>(x); // a distinct diagonal
    FrameFitter fitter(fit, 1440, 1080);
    const uint8_t* out = fitter.Fit(source.data());
    for (int y = 0; y < 1080; y += 7) {
        for (int x = 0; x < 1920; ++x) {
            const uint8_t* pixel = Pixel(out, 1920, x, y);
            if (x < 240 || x >= 1680) {
                ASSERT_EQ(pixel[0] + pixel[1] + pixel[2], 0) << x << "," << y;
            } else {
                // Output column 240 is source column 0 and 1679 is 1439. Rows need no shift, as
                // the picture is as high as the output.
                const uint8_t* expected = Pixel(source.data(), 1440, x - 240, y);
                ASSERT_EQ(std::vector<uint8_t>(pixel, pixel + 3), std::vector<uint8_t>(expected, expected + 3))
                    << x << "," << y;
            }
        }
    }
}
