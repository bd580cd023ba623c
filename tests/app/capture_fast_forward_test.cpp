// Seek: the frames before a captured one are not drawn at all, so each captured frame is drawn
// over one left many frames before, yet the captured frames are the bytes a run that draws
// every frame at the captured size gives; and pixels that arrive through the pipelined
// read-back are those of the frame.
#include "app/show_fixture.h"

#include "render/device.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Keeps each captured show frame, read at once from the device or through the pipelined
// read-back (OnPixels).
class KeepingSink : public FrameSink {
public:
    explicit KeepingSink(bool pipelined) : pipelined_(pipelined) {}
    std::map<int64_t, std::vector<uint8_t>> frames;
    int width = 0, height = 0;

    void OnFrame(const CapturedFrame& frame, const QlnDevice& device) override
    {
        if (frame.phase != FramePhase::Show)
            return;
        width = device.FrameWidth();
        height = device.FrameHeight();
        if (pipelined_)
            return;
        std::vector<uint8_t>& pixels = frames[frame.number];
        pixels.resize(static_cast<size_t>(width) * height * 4);
        device.ReadFrame(pixels.data(), static_cast<int64_t>(pixels.size()));
    }
    bool WantsPixels() const override { return pipelined_; }
    bool OnPixels(const CapturedFrame& frame, const uint8_t* rgba) override
    {
        std::vector<uint8_t>& pixels = frames[frame.number];
        pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
        return true;
    }

private:
    bool pipelined_;
};

size_t DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t differing = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    return differing;
}

} // namespace

TEST(CaptureFastForward, CapturedFramesEqualThoseOfARunThatDrawsEveryFrameAtTheirSize)
{
    CaptureOptions options;
    options.fps = 5; // few frames to fast-forward through
    options.scale = 2;
    // Parts that clear to black and to white, a part's first frames after a flash, and parts
    // that clear only depth (the credits scene, the blob, the metaballs, the end credits).
    options.at = {5.0, 33.6, 62.0, 86.2, 130.0, 146.0, 200.0};
    options.fastForward = false;
    KeepingSink plain(false);
    ASSERT_EQ(showtest::RunBuiltShow(options, &plain), 0) << "is the show's data built?";

    options.fastForward = true;
    KeepingSink forwarded(true);
    ASSERT_EQ(showtest::RunBuiltShow(options, &forwarded), 0);

    ASSERT_EQ(plain.frames.size(), options.at.size());
    ASSERT_EQ(forwarded.frames.size(), plain.frames.size());
    EXPECT_EQ(forwarded.width, 1280);
    for (const auto& [number, pixels] : plain.frames) {
        ASSERT_EQ(pixels.size(), 1280u * 960 * 4) << number;
        EXPECT_EQ(DifferingBytes(pixels, forwarded.frames[number]), 0u) << "frame " << number;
    }
}
