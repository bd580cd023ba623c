// Drawing off: clears, draws and presents stop before OpenGL, while the state they would have
// drawn with keeps changing, so the first frame drawn again starts from it.
#include <gtest/gtest.h>

#include "render/draw_helpers.h"
#include "support/offscreen_device.h"

namespace {

const QlnColor kRedColour{0.0f, 0.0f, 1.0f, 1.0f}; // b, g, r, a
const QlnColor kGreenColour{0.0f, 1.0f, 0.0f, 1.0f};
const QlnRgba kRedPixel{255, 0, 0, 255};
const QlnRgba kMagentaPixel{255, 0, 255, 255};

using DeviceDrawingOffTest = OffscreenDeviceTest;

TEST_F(DeviceDrawingOffTest, NothingReachesTheFrameAndTheStateStillChanges)
{
    device()->Clear(kClearTarget | kClearDepth, &kRedColour);
    device()->SetMode(RenderMode::Cull, kCullNone);
    DrawScreenQuad(device(), 0, 0, 640, 480, kRed, 0.2f); // depth 0.2 everywhere
    device()->Present(kPresentImmediately);

    device()->SetDrawing(false);
    device()->Clear(kClearTarget | kClearDepth, &kGreenColour);
    device()->ClearDepth();
    DrawScreenQuad(device(), 0, 0, 640, 480, kBlue, 0.5f);
    device()->SetMode(RenderMode::Blend, kBlendAdditive);
    device()->SetMode(RenderMode::ZBuffer, kZBufferOff);
    const QlnFrameStats stats = device()->FrameStats();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.glDraws, 0);
    EXPECT_EQ(stats.clears, 0);
    EXPECT_EQ(stats.textureBinds, 0);
    device()->Present(kPresentImmediately);

    device()->SetDrawing(true);
    EXPECT_EQ(ReadTarget(320, 240), kRedPixel) << "a clear or draw reached the frame";
    // Blending and the depth test as set while drawing was off: blue added over red, though
    // the depth buffer still holds the red quad's nearer depth.
    DrawScreenQuad(device(), 0, 0, 640, 480, kBlue, 0.5f);
    EXPECT_EQ(ReadTarget(320, 240), kMagentaPixel);
}

} // namespace
