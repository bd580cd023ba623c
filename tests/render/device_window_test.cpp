// The device on a window: here SDL's offscreen video driver stands in for a display, so the
// window context path (context on the window, blit to its drawable, swap) runs headless.
#include <gtest/gtest.h>

#include <vector>

#include <SDL2/SDL.h>

#include "platform/window.h"
#include "render/device.h"
#include "render/device_list.h"
#include "render/draw_helpers.h"

namespace {

class DeviceWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = new QlnWindow(640, 480, kQlnWindowVisible, "Kelvara device test");
        ASSERT_NE(window_->Handle(), nullptr) << "no SDL video driver (SDL_VIDEODRIVER=offscreen works headless)";
    }
    void TearDown() override
    {
        device_.Shutdown();
        window_->Release();
    }
    QlnWindow* window_ = nullptr;
    QlnDevice device_;
};

TEST_F(DeviceWindowTest, WindowedDeviceDrawsPresentsAndReadsBack)
{
    ASSERT_TRUE(device_.InitDefault(640, 480, 16, kDeviceWindowed, window_));
    EXPECT_EQ(QlnDevice::Current(), &device_);
    EXPECT_EQ(device_.FrameWidth(), 640);
    EXPECT_EQ(device_.FrameHeight(), 480);
    const QlnColor red{0, 0, 1, 1};
    device_.SetLetterBox();
    device_.Clear(kClearTarget | kClearDepth, &red);
    DrawScreenQuad(&device_, 0, 0, 320, 480, kGreen);
    device_.Present(kPresentOnVerticalBlank);
    device_.Present(kPresentImmediately);
    std::vector<uint8_t> frame(640 * 480 * 4);
    ASSERT_TRUE(device_.ReadFrame(frame.data(), static_cast<int64_t>(frame.size())));
    auto at = [&](int x, int y) { return frame.data() + (y * 640 + x) * 4; };
    EXPECT_EQ(at(500, 240)[0], 255);
    EXPECT_EQ(at(100, 240)[1], 255);
    EXPECT_EQ(at(500, 10)[0], 0) << "letter-box band";
    EXPECT_EQ(device_.LastFrameStats().drawCalls, 0);
}

TEST_F(DeviceWindowTest, FullScreenDeviceOnTheListedDisplay)
{
    QlnDeviceList list;
    ASSERT_GT(list.Count(), 0);
    ASSERT_TRUE(device_.Init(list.Item(0), 640, 480, 16, 2, window_));
    // The target keeps its 4 : 3 shape inside whatever the display is.
    EXPECT_EQ(device_.FrameWidth() * 3, device_.FrameHeight() * 4);
    device_.Clear(kClearTarget | kClearDepth, nullptr);
    device_.Present(kPresentOnVerticalBlank);
}

// A larger drawable gets a larger framebuffer at the next present; drawing stays confined to
// the viewport there.
TEST_F(DeviceWindowTest, ResizedWindowRendersAtTheNewSize)
{
    ASSERT_TRUE(device_.InitDefault(640, 480, 16, kDeviceWindowed, window_));
    SDL_SetWindowSize(window_->Handle(), 1280, 960);
    device_.Present(kPresentOnVerticalBlank);
    ASSERT_EQ(device_.FrameWidth(), 1280);
    ASSERT_EQ(device_.FrameHeight(), 960);
    const QlnColor red{0, 0, 1, 1};
    device_.SetLetterBox();
    device_.Clear(kClearTarget | kClearDepth, &red);
    std::vector<uint8_t> frame(1280 * 960 * 4);
    ASSERT_TRUE(device_.ReadFrame(frame.data(), static_cast<int64_t>(frame.size())));
    EXPECT_EQ(frame[(10 * 1280 + 640) * 4], 0) << "letter-box band";
    EXPECT_EQ(frame[(480 * 1280 + 640) * 4], 255);
}

TEST_F(DeviceWindowTest, TexturesAndDrawingWorkAfterTheFirstPresent)
{
    ASSERT_TRUE(device_.InitDefault(640, 480, 16, kDeviceWindowed, window_));
    int32_t width = 1, height = 1;
    QlnPixelFormat format = QlnPixelFormat::Rgb888;
    QlnTextureSurface* texture = device_.CreateTexture(width, height, format);
    ASSERT_NE(texture, nullptr);
    const uint32_t blue = 0xFF0000FFu;
    texture->Upload(&blue);
    device_.Present(kPresentOnVerticalBlank);
    device_.SetTexture(texture, 0);
    DrawScreenQuad(&device_, 0, 0, 640, 480, kWhite);
    std::vector<uint8_t> frame(640 * 480 * 4);
    ASSERT_TRUE(device_.ReadFrame(frame.data(), static_cast<int64_t>(frame.size())));
    EXPECT_EQ(frame[(240 * 640 + 320) * 4 + 2], 255);
    EXPECT_EQ(frame[(240 * 640 + 320) * 4 + 0], 0);
    texture->Release();
}

} // namespace
