// Probes on the frames of the built show, at the moments where its pictures once went wrong:
// the logo_1 wordmark growing out of the frame, and a stretch of the lightball part gone dark.
#include "app/show_fixture.h"
#include "render/device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 640, kTop = 32, kBottom = 448; // the letter-boxed view
constexpr int kFramesPerSecond = 10;
constexpr double kLogo1LastFrame = 66.5;                     // slot 3 runs to 66.6 s
constexpr double kLightballFrom = 86.5, kLightballTo = 98.5; // slot 5, 86 to 99 s, past the flash
constexpr int kEdgeColumns = 6;
constexpr int kWordmarkLevel = 170; // the chrome's brightest channel; the sky behind stays below

struct ViewStatistics {
    double mean = 0;          // of all channels over the view, 0..1
    int brightEdgePixels = 0; // in the outer columns, a channel at the wordmark's level
};

ViewStatistics Measure(const std::vector<uint8_t>& rgba)
{
    ViewStatistics statistics;
    double sum = 0;
    for (int y = kTop; y < kBottom; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            sum += p[0] + p[1] + p[2];
            const bool edge = x < kEdgeColumns || x >= kWidth - kEdgeColumns;
            if (edge && std::max({p[0], p[1], p[2]}) >= kWordmarkLevel)
                ++statistics.brightEdgePixels;
        }
    }
    statistics.mean = sum / (3.0 * 255.0 * kWidth * (kBottom - kTop));
    return statistics;
}

class ViewSink : public FrameSink {
public:
    std::vector<double> lightballMeans;
    ViewStatistics logo1Last;
    bool sawLogo1Last = false;

    void OnFrame(const CapturedFrame& frame, const QlnDevice& device) override
    {
        if (frame.phase != FramePhase::Show)
            return;
        const double t = frame.showSeconds;
        const bool logo1 = std::fabs(t - kLogo1LastFrame) < 1e-6;
        const bool lightball = t >= kLightballFrom - 1e-6 && t <= kLightballTo + 1e-6;
        if (!logo1 && !lightball)
            return;
        rgba_.resize(static_cast<size_t>(device.FrameWidth()) * device.FrameHeight() * 4);
        ASSERT_EQ(device.FrameWidth(), kWidth);
        ASSERT_TRUE(device.ReadFrame(rgba_.data(), static_cast<int64_t>(rgba_.size())));
        const ViewStatistics statistics = Measure(rgba_);
        if (logo1) {
            logo1Last = statistics;
            sawLogo1Last = true;
        } else {
            lightballMeans.push_back(statistics.mean);
        }
    }

private:
    std::vector<uint8_t> rgba_;
};

class ShowFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CaptureOptions options;
        options.fps = kFramesPerSecond;
        options.from = 60.0;
        options.to = kLightballTo;
        sink_ = new ViewSink;
        code_ = showtest::RunBuiltShow(options, sink_);
    }
    static void TearDownTestSuite()
    {
        delete sink_;
        sink_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(code_, 0) << "is the show's data built?"; }

    static ViewSink* sink_;
    static int code_;
};

ViewSink* ShowFrames::sink_ = nullptr;
int ShowFrames::code_ = -1;

TEST_F(ShowFrames, TheLogo1WordmarkStaysWithinTheFrameToTheEndOfItsPart)
{
    ASSERT_TRUE(sink_->sawLogo1Last);
    EXPECT_EQ(sink_->logo1Last.brightEdgePixels, 0) << "the wordmark reaches the frame's edge columns";
    EXPECT_GT(sink_->logo1Last.mean, 0.03) << "the picture itself is there";
}

TEST_F(ShowFrames, NoStretchOfTheLightballPartIsDarkerThanTheRest)
{
    std::vector<double> means = sink_->lightballMeans;
    ASSERT_GE(means.size(), 100u);
    std::sort(means.begin(), means.end());
    const double darkest = means.front(), median = means[means.size() / 2];
    EXPECT_GT(darkest, median / 2.0) << "darkest frame mean " << darkest << ", median " << median;
}

} // namespace
