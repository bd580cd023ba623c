// Rasteriser modes: culling by on-screen winding, depth test and writes, blending, fill and shade.
#include <gtest/gtest.h>

#include "render/draw_helpers.h"
#include "support/offscreen_device.h"

namespace {

// Sets one rasteriser mode at a time, draws simple triangles or quads and compares chosen pixels
// with the expected colour. The culling and depth tests run from tables of mode values; the others
// are single cases built on the shared offscreen fixture. Probe points lie where a wrong mode
// would give another colour, and shapes are drawn over each other in a fixed order, so the order
// of the draws is part of each test.
const QlnRgba kBlackPixel{0, 0, 0, 255};
const QlnRgba kRedPixel{255, 0, 0, 255};
const QlnRgba kGreenPixel{0, 255, 0, 255};
const QlnRgba kBluePixel{0, 0, 255, 255};

enum class Winding { CounterClockwise, Clockwise };

// As the table below shows, mode 0 keeps both windings, 1 removes counter-clockwise triangles and
// 2 removes clockwise ones.
struct CullCase {
    int32_t mode;
    Winding winding;
    bool drawn;
};

class DeviceCullTest : public OffscreenDeviceTest, public ::testing::WithParamInterface<CullCase> {};

// The same triangle as pre-transformed vertices (y down) and as transformed ones (y up): apex
// at the top, then bottom-left, then bottom-right is counter-clockwise as seen on the screen.
TEST_P(DeviceCullTest, RemovesTrianglesByTheirWindingOnTheScreen)
{
    const CullCase c = GetParam();
    const bool ccw = c.winding == Winding::CounterClockwise;
    device()->SetMode(RenderMode::Cull, c.mode);

    QlnScreenVertex screen[3] = {{320, 100, 0, 1, kRed}, {220, 300, 0, 1, kRed}, {420, 300, 0, 1, kRed}};
    // Swapping the last two vertices reverses the winding but covers the same pixels, so one probe
    // point serves both cases.
    if (!ccw)
        std::swap(screen[1], screen[2]);
    device()->DrawScreenFan(screen, 3);
    EXPECT_EQ(ReadTarget(320, 250), c.drawn ? kRedPixel : kBlackPixel) << "pre-transformed";

    // Removes the red triangle and its depth of 0, which would otherwise hide the green one drawn
    // further back.
    device()->Clear(kClearTarget | kClearDepth, nullptr);
    LitVertex lit[3] = {MakeLit(0, 0.5f, 0.5f, kGreen), MakeLit(-0.5f, -0.5f, 0.5f, kGreen),
                        MakeLit(0.5f, -0.5f, 0.5f, kGreen)};
    if (!ccw)
        std::swap(lit[1], lit[2]);
    device()->DrawTriangleList(lit, 3);
    EXPECT_EQ(ReadTarget(320, 260), c.drawn ? kGreenPixel : kBlackPixel) << "transformed";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DeviceCullTest,
    ::testing::Values(CullCase{0, Winding::CounterClockwise, true}, CullCase{0, Winding::Clockwise, true},
                      CullCase{1, Winding::CounterClockwise, false}, CullCase{1, Winding::Clockwise, true},
                      CullCase{2, Winding::CounterClockwise, true}, CullCase{2, Winding::Clockwise, false}));

// One combination of depth modes and the colour that should remain where three quads overlap.
struct DepthCase {
    const char* name;
    int32_t zbuffer, zwrite, zfunc; // -1 = leave as ZBuffer set it
    QlnRgba centre;                 // after red at depth 0.3, then green at 0.6, then blue at 0.45
};

class DeviceDepthTest : public OffscreenDeviceTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DeviceDepthTest, TestsAndWritesAsTheModesSay)
{
    const DepthCase c = GetParam();
    // Must come first: setting ZBuffer also sets the write mode and the comparison, and would undo
    // the two optional settings below.
    device()->SetMode(RenderMode::ZBuffer, c.zbuffer);
    if (c.zwrite >= 0)
        device()->SetMode(RenderMode::ZWrite, c.zwrite);
    if (c.zfunc >= 0)
        device()->SetMode(RenderMode::ZFunc, c.zfunc);
    // The depths are neither rising nor falling, so the result tells the modes apart. With "less",
    // green at 0.6 and blue at 0.45 both fail against red's 0.3 and red stays. Without writes each
    // quad is compared with the cleared depth only, so the last one, blue, stays.
    DrawScreenQuad(device(), 100, 100, 540, 380, kRed, 0.3f);
    DrawScreenQuad(device(), 100, 100, 540, 380, kGreen, 0.6f);
    DrawScreenQuad(device(), 100, 100, 540, 380, kBlue, 0.45f);
    // The case names contain spaces, so they go into the failure message and not into the test's
    // name.
    EXPECT_EQ(ReadTarget(320, 240), c.centre) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DeviceDepthTest,
    ::testing::Values(DepthCase{"zbuffer off draws everything in order", 0, -1, -1, kBluePixel},
                      DepthCase{"zbuffer on keeps the nearest", 1, -1, -1, kRedPixel},
                      DepthCase{"no writes: nothing is hidden", 1, 0, -1, kBluePixel},
                      DepthCase{"greater: nothing lies beyond the cleared depth", 1, -1, 4, kBlackPixel},
                      DepthCase{"always with writes draws in order", 1, -1, 7, kBluePixel},
                      DepthCase{"less keeps the nearest", 1, -1, 1, kRedPixel},
                      DepthCase{"never draws nothing", 1, -1, 0, kBlackPixel},
                      DepthCase{"zwrite without the test still draws in order", 0, 1, -1, kBluePixel}));

TEST_F(OffscreenDeviceTest, AdditiveBlendAddsSourceTimesItsOwnColour)
{
    device()->Clear(kClearTarget | kClearDepth, nullptr);
    // Drawn while blending is still off, so it lays down exactly 64. In additive mode over black
    // it would give only 64 x 64 / 255 = 16.
    DrawScreenQuad(device(), 0, 0, 640, 480, 0xFF404040u);
    device()->SetMode(RenderMode::Blend, kBlendAdditive);
    // 0.5 x 0.5 + 0.25 = 0.5
    DrawScreenQuad(device(), 0, 0, 640, 480, 0xFF808080u);
    const QlnRgba pixel = ReadTarget(10, 10);
    // In bytes 128 x 128 / 255 is about 64, and 64 more makes 128. The tolerance of 2 allows for
    // rounding in the blend.
    EXPECT_LE(QlnPixelDistance(pixel, QlnRgba{128, 128, 128, 255}), 2) << testing::PrintToString(pixel);
}

TEST_F(OffscreenDeviceTest, BlendModeThreeLeavesBlendingAsItWas)
{
    // Each quad adds 64 x 64 / 255 = 16, so two give 32. Had kBlendUnchanged switched blending
    // off, the second quad would have left 64.
    device()->SetMode(RenderMode::Blend, kBlendAdditive);
    device()->SetMode(RenderMode::Blend, kBlendUnchanged);
    // Still additive: 0.25 x 0.25 twice over black.
    DrawScreenQuad(device(), 0, 0, 640, 480, 0xFF404040u);
    DrawScreenQuad(device(), 0, 0, 640, 480, 0xFF404040u);
    EXPECT_LE(QlnPixelDistance(ReadTarget(10, 10), QlnRgba{32, 32, 32, 255}), 2);
    // The same check from the other side: with blending off the quad replaces the 32 by 64, while
    // additive mode would give 48.
    device()->SetMode(RenderMode::Blend, kBlendOff);
    device()->SetMode(RenderMode::Blend, kBlendUnchanged);
    DrawScreenQuad(device(), 0, 0, 640, 480, 0xFF404040u);
    EXPECT_EQ(ReadTarget(10, 10), (QlnRgba{64, 64, 64, 255}));
}

// Flat shading colours a triangle by its first vertex; a fan's triangle i is (i + 1, i + 2, 0),
// so a fan takes the colour of its second vertex.
TEST_F(OffscreenDeviceTest, FlatShadingTakesEachTrianglesFirstVertex)
{
    device()->SetMode(RenderMode::Cull, kCullNone);
    device()->SetMode(RenderMode::Shade, kShadeFlat);
    // On the target the corners are near (64, 48), (576, 48) and (320, 432). The probe at (560,
    // 60) is close to the green corner, where smooth shading would be almost green, so red there
    // proves the flat colour.
    const LitVertex list[3] = {MakeLit(-0.8f, 0.8f, 0.5f, kRed), MakeLit(0.8f, 0.8f, 0.5f, kGreen),
                               MakeLit(0.0f, -0.8f, 0.5f, kBlue)};
    device()->DrawTriangleList(list, 3);
    ASSERT_TRUE(target().Read());
    EXPECT_EQ(target().AtTarget(320, 100), kRedPixel);
    EXPECT_EQ(target().AtTarget(560, 60), kRedPixel);

    // The only triangle is (1, 2, 0), so green is its first vertex. The probe at (130, 110) lies
    // next to the red vertex 0 and must still be green.
    const QlnScreenVertex fan[3] = {{100, 100, 0, 1, kRed}, {540, 100, 0, 1, kGreen}, {320, 400, 0, 1, kBlue}};
    device()->DrawScreenFan(fan, 3);
    ASSERT_TRUE(target().Read());
    EXPECT_EQ(target().AtTarget(320, 150), kGreenPixel);
    EXPECT_EQ(target().AtTarget(130, 110), kGreenPixel);

    // The same fan at the same depth, now blended. At (320, 200) each of the three vertices weighs
    // one third, about 85 per channel, well above the limit of 40.
    device()->SetMode(RenderMode::Shade, kShadeGouraud);
    device()->DrawScreenFan(fan, 3);
    ASSERT_TRUE(target().Read());
    const QlnRgba blended = target().AtTarget(320, 200);
    EXPECT_GT(blended.r, 40) << testing::PrintToString(blended);
    EXPECT_GT(blended.b, 40) << testing::PrintToString(blended);
}

TEST_F(OffscreenDeviceTest, WireframeLeavesTheInsideOfATriangleEmpty)
{
    device()->SetMode(RenderMode::Cull, kCullNone);
    device()->SetMode(RenderMode::Fill, kFillWireframe);
    const QlnScreenVertex triangle[3] = {{100, 100, 0, 1, kRed}, {540, 100, 0, 1, kRed}, {320, 400, 0, 1, kRed}};
    device()->DrawScreenFan(triangle, 3);
    // The first point is well inside the triangle, the second on its top edge from (100, 100) to
    // (540, 100). Without the second check a triangle that was not drawn at all would pass.
    EXPECT_EQ(ReadTarget(320, 200), kBlackPixel);
    EXPECT_EQ(target().AtTarget(320, 100), kRedPixel);
}

// Integer target coordinates are pixel centres: a quad from 10 to 30 covers pixels 10..29,
// at any scale of the framebuffer.
class DeviceScreenPixelTest : public OffscreenDeviceTest, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t Scale() const override { return GetParam(); }
};

// Checks two opposite corners, the pixels just outside each side and then the number of white
// pixels. At scale 2 the quad covers columns 20 to 59 and rows 40 to 79, which is 40 x 40 = 1600
// pixels.
TEST_P(DeviceScreenPixelTest, PreTransformedQuadCoversExactlyThePixelsItNames)
{
    DrawScreenQuad(device(), 10, 20, 30, 40, kWhite);
    ASSERT_TRUE(target().Read());
    const int32_t k = Scale();
    const QlnRgba white{255, 255, 255, 255};
    EXPECT_EQ(target().At(10 * k, 20 * k), white);
    EXPECT_EQ(target().At(30 * k - 1, 40 * k - 1), white);
    EXPECT_EQ(target().At(10 * k - 1, 30 * k), kBlackPixel);
    EXPECT_EQ(target().At(30 * k, 30 * k), kBlackPixel);
    EXPECT_EQ(target().At(20 * k, 20 * k - 1), kBlackPixel);
    EXPECT_EQ(target().At(20 * k, 40 * k), kBlackPixel);
    // The counted square of 60 x 60 target pixels leaves a margin around the quad, so the total
    // catches both gaps inside it and stray pixels nearby.
    int32_t covered = 0;
    for (int32_t y = 0; y < 60 * k; ++y)
        for (int32_t x = 0; x < 60 * k; ++x)
            covered += target().At(x, y) == white;
    EXPECT_EQ(covered, 20 * 20 * k * k);
}

INSTANTIATE_TEST_SUITE_P(Scales, DeviceScreenPixelTest, ::testing::Values(1, 2, 3));

} // namespace
