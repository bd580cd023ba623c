#include "parts/logo.h"

#include "overlay/overlay_toolkit.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// An offscreen device, a loader whose cache already holds solid pictures under the show's file
// names, and a manual timer advanced one unit per frame.
class LogoPartTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device_.InitOffscreen(640, 480, 1));
        loader_ = new QlnImageLoader();
        AddPicture("data\\logo.jpg", 0xFFC82840); // red 200, green 40, blue 64
        AddPicture("data\\fx_white.jpg", 0xFFFFFFFF);
        AddPicture("data\\fx_line.jpg", 0xFF000000); // the fade band is black
        timer_ = new QlnTimer(100.0f, QlnTimerMode::Manual);
        ASSERT_TRUE(OverlayPicturesLoad(*loader_));
        ASSERT_TRUE(LogoLoad(*loader_));
        LogoReset();
    }

    void TearDown() override
    {
        timer_->Release();
        loader_->Release();
        device_.Shutdown();
    }

    void AddPicture(const char* name, uint32_t colour)
    {
        auto* image = new QlnImage();
        ASSERT_TRUE(image->Create(16, 16));
        std::vector<uint32_t> pixels(static_cast<size_t>(image->Width()) * image->Height(), colour);
        ASSERT_TRUE(loader_->LoadPixels(image, pixels.data()));
        ASSERT_TRUE(loader_->AddEntry(name, image));
        image->Release();
    }

    // One frame: render with the last update's delta, then ten ticks (one unit) and the timer's update.
    bool Frame()
    {
        const bool running = LogoRender(timer_->Delta());
        for (int i = 0; i < 10; ++i)
            timer_->Tick();
        timer_->Update();
        return running;
    }

    int RedAtCentre()
    {
        std::vector<uint8_t> rgba(640 * 480 * 4);
        device_.ReadFrame(rgba.data(), static_cast<int64_t>(rgba.size()));
        return rgba[(240 * 640 + 320) * 4];
    }

    QlnDevice device_;
    QlnImageLoader* loader_ = nullptr;
    QlnTimer* timer_ = nullptr;
};

} // namespace

TEST_F(LogoPartTest, FadesTheLogoToBlackOverAbout333UnitsAndReportsTheEnd)
{
    ASSERT_TRUE(Frame());
    EXPECT_NEAR(RedAtCentre(), 200, 2); // the first frame draws with delta 0: no fade yet
    int frames = 1;
    int halfway = -1;
    while (Frame()) {
        ++frames;
        if (frames == 168)
            halfway = RedAtCentre();
        ASSERT_LT(frames, 400);
    }
    ++frames;
    // Frame k draws at partTime k - 2 units: f = 0.003 partTime first reaches 1 at 334 units,
    // in frame 336, which is still drawn (fully faded) and returns false.
    EXPECT_GE(frames, 335);
    EXPECT_LE(frames, 337);
    EXPECT_NEAR(halfway, 100, 3);
    EXPECT_LE(RedAtCentre(), 1);
}

TEST_F(LogoPartTest, ResetStartsTheFadeAgain)
{
    for (int i = 0; i < 200; ++i)
        Frame();
    LogoReset();
    Frame();
    Frame();
    EXPECT_NEAR(RedAtCentre(), 199, 2);
}
