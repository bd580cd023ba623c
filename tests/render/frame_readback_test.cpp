// The offscreen frame made again at another size, and frames read through pixel pack buffers:
// each arrives with its own pixels, in order, the bytes ReadFrame gives.
#include "render/frame_readback.h"
#include "support/offscreen_device.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Received {
    std::vector<int64_t> tags;
    std::vector<std::vector<uint8_t>> frames;
    int32_t width = 0, height = 0;
};

void Keep(void* context, int64_t tag, const uint8_t* rgba, int32_t width, int32_t height)
{
    Received& received = *static_cast<Received*>(context);
    received.tags.push_back(tag);
    received.width = width;
    received.height = height;
    received.frames.emplace_back(rgba, rgba + (rgba != nullptr ? size_t(width) * height * 4 : 0));
}

void ClearTo(QlnDevice& device, float r, float g, float b)
{
    const QlnColor colour{b, g, r, 1};
    device.Clear(3, &colour);
}

} // namespace

TEST(FrameSize, AFrameMadeAgainAtAnotherSizeDrawsTheWholeTargetAndClearsToAnyColour)
{
    QlnOffscreenDevice device;
    ASSERT_TRUE(device.Ok());
    const struct {
        int32_t width, height;
        float r, g, b;
    } cases[] = {
        {1440, 1080, 1, 1, 1}, // opaque white: the word that once read as "not yet set"
        {160, 120, 0, 0.5f, 1},
        {640, 480, 1, 1, 1},
    };
    for (const auto& c : cases) {
        ClearTo(*device.Device(), c.r, c.g, c.b); // the colour is set before the frame is made again
        ASSERT_TRUE(device->SetFrameSize(c.width, c.height));
        EXPECT_EQ(device->FrameWidth(), c.width);
        EXPECT_EQ(device->FrameHeight(), c.height);
        ClearTo(*device.Device(), c.r, c.g, c.b);
        std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4);
        ASSERT_TRUE(device->ReadFrame(rgba.data(), int64_t(rgba.size())));
        for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, c.height - 1}, {c.width / 2, c.height / 3}}) {
            const uint8_t* p = &rgba[(size_t(y) * c.width + x) * 4];
            EXPECT_EQ(p[0], uint8_t(c.r * 255)) << c.width << " at " << x << "," << y;
            EXPECT_EQ(p[1], uint8_t(c.g * 255)) << c.width << " at " << x << "," << y;
            EXPECT_EQ(p[2], uint8_t(c.b * 255)) << c.width << " at " << x << "," << y;
        }
    }
}

TEST(FrameReadback, FramesArriveInOrderWithTheBytesReadFrameGives)
{
    QlnOffscreenDevice device(2);
    ASSERT_TRUE(device.Ok());
    Received received;
    std::vector<std::vector<uint8_t>> direct;
    {
        QlnFrameReadback readback(3);
        for (int frame = 0; frame < 7; ++frame) {
            ClearTo(*device.Device(), frame / 7.0f, 1 - frame / 7.0f, 0.25f);
            direct.emplace_back(size_t(device->FrameWidth()) * device->FrameHeight() * 4);
            ASSERT_TRUE(device->ReadFrame(direct.back().data(), int64_t(direct.back().size())));
            ASSERT_TRUE(readback.Start(*device.Device(), 100 + frame, Keep, &received));
            EXPECT_LE(readback.InFlight(), 3);
        }
        EXPECT_EQ(received.frames.size(), 4u); // three still on their way
        readback.Drain(Keep, &received);
    }
    ASSERT_EQ(received.frames.size(), direct.size());
    EXPECT_EQ(received.width, 1280);
    EXPECT_EQ(received.height, 960);
    for (size_t i = 0; i < direct.size(); ++i) {
        EXPECT_EQ(received.tags[i], int64_t(100 + i));
        EXPECT_TRUE(received.frames[i] == direct[i]) << "frame " << i;
    }
}
