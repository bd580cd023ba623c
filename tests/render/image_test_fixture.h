// The shared offscreen device with helpers to put pictures on it and read target pixels back,
// for the tests of images, the loader and the quad.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/device.h"
#include "render/image.h"
#include "support/offscreen_device.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb RgbOf(uint32_t word) { return {int(word >> 16 & 0xFF), int(word >> 8 & 0xFF), int(word & 0xFF)}; }

class OffscreenImageTest : public OffscreenDeviceTest {
protected:
    // Creates the image at width x height and uploads the words into it.
    void Fill(QlnImage& image, int32_t width, int32_t height, const std::vector<uint32_t>& words)
    {
        ASSERT_TRUE(image.Create(width, height));
        ASSERT_TRUE(image.Texture()->Upload(words.data()));
    }

    void ClearTo(const QlnColor& colour) { device()->Clear(kClearTarget, &colour); }

    // Reads the whole frame; Pixel then looks into that copy.
    void ReadFrame() { ASSERT_TRUE(target().Read()); }
    // The colour at the centre of target pixel (x, y) in the frame last read.
    Rgb Pixel(int x, int y) const
    {
        const QlnRgba p = target().AtTarget(x, y);
        return {p.r, p.g, p.b};
    }
};

#define EXPECT_RGB_NEAR(actual, expected, tolerance)                                                                   \
    do {                                                                                                               \
        const Rgb a_ = (actual), e_ = (expected);                                                                      \
        EXPECT_NEAR(a_.r, e_.r, tolerance) << "red";                                                                   \
        EXPECT_NEAR(a_.g, e_.g, tolerance) << "green";                                                                 \
        EXPECT_NEAR(a_.b, e_.b, tolerance) << "blue";                                                                  \
    } while (0)
