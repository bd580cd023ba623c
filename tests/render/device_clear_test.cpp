// Clearing, presenting and the letter-box: what a frame starts from.
#include <gtest/gtest.h>

#include "render/draw_helpers.h"
#include "support/offscreen_device.h"

namespace {

const QlnColor kRedColour{0.0f, 0.0f, 1.0f, 1.0f}; // b, g, r, a
const QlnColor kGreenColour{0.0f, 1.0f, 0.0f, 1.0f};
// Pixels read back are in r, g, b, a order, the reverse of QlnColor's first three: red is {255, 0,
// 0} here and {0, 0, 1} above.
const QlnRgba kRedPixel{255, 0, 0, 255};
const QlnRgba kGreenPixel{0, 255, 0, 255};
const QlnRgba kBluePixel{0, 0, 255, 255};
const QlnRgba kBlackPixel{0, 0, 0, 255};

class DeviceClearTest : public OffscreenDeviceTest {
protected:
    // Fills the target red with depth 0.2 written everywhere.
    void PrepareRedWithNearDepth()
    {
        device()->Clear(kClearTarget | kClearDepth, &kRedColour);
        // Culling stays off for the probe quad too, so only the depth test can reject it.
        device()->SetMode(RenderMode::Cull, kCullNone);
        DrawScreenQuad(device(), 0, 0, 640, 480, kRed, 0.2f);
    }
    // True when a blue quad at depth 0.5 passes the less-or-equal test at the centre.
    bool FarQuadPasses()
    {
        DrawScreenQuad(device(), 0, 0, 640, 480, kBlue, 0.5f);
        return ReadTarget(320, 240) == kBluePixel;
    }
};

// A value for Clear's flags and whether the target and the depth buffer should both be reset by
// it.
struct ClearCase {
    int32_t flags;
    bool clears;
};

class DeviceClearFlagsTest : public DeviceClearTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(DeviceClearFlagsTest, EitherBitClearsTargetAndDepthNeitherClearsNothing)
{
    const ClearCase c = GetParam();
    PrepareRedWithNearDepth();
    device()->Clear(c.flags, &kGreenColour);
    // Read before FarQuadPasses, which paints the target blue when the depth was reset.
    EXPECT_EQ(ReadTarget(5, 5), c.clears ? kGreenPixel : kRedPixel);
    EXPECT_EQ(FarQuadPasses(), c.clears) << "depth buffer reset by flags " << c.flags;
}

INSTANTIATE_TEST_SUITE_P(Flags, DeviceClearFlagsTest,
                         ::testing::Values(ClearCase{0, false}, ClearCase{1, true}, ClearCase{2, true},
                                           ClearCase{3, true}));

TEST_F(DeviceClearTest, ClearWithoutColourIsOpaqueBlack)
{
    // Red first, so that the black read below comes from the second clear and not from the frame
    // the device starts with.
    device()->Clear(kClearTarget | kClearDepth, &kRedColour);
    device()->Clear(kClearTarget, nullptr);
    EXPECT_EQ(ReadTarget(100, 100), kBlackPixel);
}

TEST_F(DeviceClearTest, ClearDepthKeepsThePixelsAndResetsTheDepthBuffer)
{
    PrepareRedWithNearDepth();
    EXPECT_FALSE(FarQuadPasses()) << "the red quad's depth should hide the blue one";
    // Drawn again at the same depth, which passes because the test is less-or-equal: 0.2 against
    // 0.2. It leaves red pixels and near depth whatever the probe did.
    DrawScreenQuad(device(), 0, 0, 640, 480, kRed, 0.2f);
    device()->ClearDepth();
    EXPECT_EQ(ReadTarget(5, 5), kRedPixel);
    EXPECT_TRUE(FarQuadPasses());
}

TEST_F(DeviceClearTest, ClearDepthIgnoresTheDepthWriteMode)
{
    PrepareRedWithNearDepth();
    // OpenGL's own depth clear obeys the depth write mask, so ClearDepth has to work around the
    // mode set here. Writes are turned on again before the probe.
    device()->SetMode(RenderMode::ZWrite, kZWriteOff);
    device()->ClearDepth();
    device()->SetMode(RenderMode::ZWrite, kZWriteOn);
    EXPECT_TRUE(FarQuadPasses());
}

TEST_F(DeviceClearTest, PresentKeepsTheFrameForTheNextOneToDrawOver)
{
    device()->Clear(kClearTarget | kClearDepth, &kRedColour);
    device()->Present(kPresentOnVerticalBlank);
    // The second frame touches only this corner, so red at the centre can only have come from the
    // frame before.
    DrawScreenQuad(device(), 0, 0, 10, 10, kGreen);
    device()->Present(kPresentOnVerticalBlank);
    EXPECT_EQ(ReadTarget(320, 240), kRedPixel);
    EXPECT_EQ(ReadTarget(5, 5), kGreenPixel);
}

TEST_F(DeviceClearTest, StartsWithTheDefaultStateSavedAndABlackFrame)
{
    // The device starts with one saved state, which is why a PopState without a PushState before
    // it has something to restore.
    EXPECT_EQ(device()->StateDepth(), 1);
    EXPECT_EQ(QlnDevice::Current(), device());
    EXPECT_EQ(ReadTarget(0, 0), kBlackPixel);
    EXPECT_EQ(device()->GetViewport().width, 640);
    EXPECT_EQ(device()->GetViewport().height, 480);
}

// The letter-box at two scales: 32 black lines above and below whatever the clear colour.
class DeviceLetterBoxTest : public OffscreenDeviceTest, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t Scale() const override { return GetParam(); }
};

TEST_P(DeviceLetterBoxTest, ColouredClearLeavesTheBandsBlack)
{
    device()->SetLetterBox();
    device()->Clear(kClearTarget | kClearDepth, &kGreenColour);
    // A quad over the whole target is clipped to the view as well.
    DrawScreenQuad(device(), 0, 0, 640, 480, kRed, 0.0f);
    // At takes framebuffer pixels, not target coordinates, hence the factor k. At scale 2 the
    // bands are rows 0 to 63 and 896 to 959, and the checks sit on both sides of each border. Red
    // inside comes from the quad; black outside shows that neither the green clear nor the quad
    // reached the bands.
    ASSERT_TRUE(target().Read());
    const int32_t k = Scale();
    for (int32_t x : {0, 320 * k, 640 * k - 1}) {
        EXPECT_EQ(target().At(x, 0), kBlackPixel);
        EXPECT_EQ(target().At(x, 32 * k - 1), kBlackPixel);
        EXPECT_EQ(target().At(x, 32 * k), kRedPixel);
        EXPECT_EQ(target().At(x, 448 * k - 1), kRedPixel);
        EXPECT_EQ(target().At(x, 448 * k), kBlackPixel);
        EXPECT_EQ(target().At(x, 480 * k - 1), kBlackPixel);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DeviceLetterBoxTest, ::testing::Values(1, 2));

TEST_F(DeviceClearTest, ViewportOutsideTheTargetIsRefused)
{
    const QlnViewport before = device()->GetViewport();
    // 100 + 416 = 516 is beyond the 480 lines of the target, and the next one has no width. Both
    // must leave the old viewport in place. The last one ends at 32 + 416 = 448 and fits.
    EXPECT_FALSE(device()->SetViewport(QlnViewport{0, 100, 640, 416, 0.0f, 1.0f}));
    EXPECT_FALSE(device()->SetViewport(QlnViewport{0, 0, 0, 10, 0.0f, 1.0f}));
    EXPECT_EQ(device()->GetViewport().y, before.y);
    EXPECT_TRUE(device()->SetViewport(QlnViewport{0, 32, 640, 416, 0.0f, 1.0f}));
    EXPECT_EQ(device()->GetViewport().y, 32);
}

} // namespace
