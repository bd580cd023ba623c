// The saved-state stack, the mode tables and the lazy sending of state to OpenGL.
#include <gtest/gtest.h>

#include "render/device_list.h"
#include "render/draw_helpers.h"
#include "render/gl_layer.h"
#include "render/gl_renderer_name.h"
#include "support/offscreen_device.h"

namespace {

const QlnRgba kRedPixel{255, 0, 0, 255};
const QlnRgba kBlackPixel{0, 0, 0, 255};

// Most tests here change device state through setters and check it in two ways: State() reads the
// layer's fields directly, while the drawing helper shows whether the setting reached the rendered
// pixels.
class DeviceStateTest : public OffscreenDeviceTest {
protected:
    // Returns a reference to the live state, so a test that needs a before and after comparison
    // has to copy it first.
    const QlnRenderState& State() const { return device()->Layer()->State(); }
    // A counter-clockwise (on screen) red triangle: culled by the default cull mode.
    bool CcwTriangleDrawn()
    {
        // Without this clear, red left by an earlier call would still be in the target and a
        // culled triangle would count as drawn.
        device()->Clear(kClearTarget | kClearDepth, nullptr);
        // Apex, bottom left, bottom right: counter-clockwise with y pointing down. At y = 250 the
        // triangle spans x 245 to 395, so the pixel read below is well inside it.
        const QlnScreenVertex triangle[3] = {{320, 100, 0, 1, kRed}, {220, 300, 0, 1, kRed}, {420, 300, 0, 1, kRed}};
        device()->DrawScreenFan(triangle, 3);
        return ReadTarget(320, 250) == kRedPixel;
    }
};

TEST_F(DeviceStateTest, PopStateRestoresWhatPushStateSaved)
{
    EXPECT_FALSE(CcwTriangleDrawn());
    device()->PushState();
    // A fresh device is at depth 1, because block 0 already holds the default state; the first
    // push therefore gives 2.
    EXPECT_EQ(device()->StateDepth(), 2);
    device()->SetMode(RenderMode::Cull, kCullNone);
    device()->SetMode(RenderMode::Blend, kBlendAdditive);
    QlnMatrix world = IdentityMatrix();
    world.m[12] = 5.0f;
    device()->SetWorldMatrix(world);
    // The narrower viewport covers y 32 to 448, which still contains the whole triangle.
    device()->SetViewport(QlnViewport{0, 32, 640, 416, 0.0f, 1.0f});
    EXPECT_TRUE(CcwTriangleDrawn());
    device()->PopState();
    EXPECT_EQ(device()->StateDepth(), 1);
    // The pop has to bring back the cull mode in what is drawn, not just in the stored fields; the
    // checks below read the other restored values.
    EXPECT_FALSE(CcwTriangleDrawn());
    EXPECT_FALSE(State().blendEnable);
    EXPECT_EQ(device()->GetWorldMatrix().m[12], 0.0f);
    EXPECT_EQ(device()->GetViewport().y, 0);
}

// Each push i records fog start i. Block 31 is written by every push at depth 31 but never
// applied: the pop at depth 31 applies block 30.
TEST_F(DeviceStateTest, PushesBeyondDepthThirtyOneAreNotRestored)
{
    // Push 1 writes fog start 1 to block 1 and moves to depth 2. Push 30 writes block 30 and
    // reaches depth 31, and pushes 31 to 40 all overwrite block 31 without going deeper.
    for (int32_t i = 1; i <= 40; ++i) {
        device()->SetFogStart(static_cast<float>(i));
        device()->PushState();
    }
    EXPECT_EQ(device()->StateDepth(), 31);
    // A value that no push recorded, so the 30 read after the pop can only have come from a saved
    // block.
    device()->SetFogStart(99.0f);
    device()->PopState();
    EXPECT_EQ(device()->StateDepth(), 30);
    EXPECT_EQ(State().fogStart, 30.0f);
    device()->PopState();
    EXPECT_EQ(State().fogStart, 29.0f);
    // Pops the remaining 29 levels. The last one goes from depth 1 to 0 and applies block 0.
    while (device()->StateDepth() > 0)
        device()->PopState();
    EXPECT_EQ(State().fogStart, 0.0f) << "block 0 holds the default state";
    device()->SetFogStart(7.0f);
    device()->PopState();
    EXPECT_EQ(device()->StateDepth(), 0);
    EXPECT_EQ(State().fogStart, 7.0f) << "a pop at depth 0 applies nothing";
}

TEST_F(DeviceStateTest, DefaultStateIsTheResetTable)
{
    const QlnRenderState& s = State();
    EXPECT_FALSE(s.blendEnable);
    EXPECT_EQ(s.cull, QlnCullMode::CounterClockwise);
    EXPECT_EQ(s.fill, QlnFillMode::Solid);
    EXPECT_FALSE(s.fogEnable);
    EXPECT_TRUE(s.zEnable);
    EXPECT_TRUE(s.zWrite);
    EXPECT_EQ(s.zFunc, QlnCompare::LessEqual);
    EXPECT_EQ(s.shade, QlnShadeMode::Gouraud);
    EXPECT_FALSE(s.lighting);
    EXPECT_TRUE(s.dither);
    EXPECT_FALSE(s.colorVertex);
    EXPECT_FALSE(s.specularEnable);
    for (const QlnStageState& stage : s.stages) {
        EXPECT_EQ(stage.texture, 0u);
        EXPECT_EQ(stage.magFilter, QlnFilter::Linear);
        EXPECT_EQ(stage.texCoordSource, QlnTexCoordSource::Vertex);
    }
}

// Values outside a mode's table, and unknown modes, change nothing.
TEST_F(DeviceStateTest, ValuesOutsideTheTablesChangeNothing)
{
    // This must be a copy. Bound as a reference, it would follow the live state and the comparison
    // below would compare the state with itself.
    const QlnRenderState before = State();
    // Each pair is a mode number and a value. Modes 4 and 9 are tried with 0 as well as 4, since
    // their values do not start at 0; modes 0 and 14 are the unknown ones.
    const int32_t outside[][2] = {{1, 2},  {2, 5}, {2, -1}, {3, 3},  {4, 0},  {4, 4},  {5, 2},  {6, 2}, {7, 2}, {8, 8},
                                  {8, -1}, {9, 0}, {9, 4},  {10, 2}, {11, 2}, {12, 2}, {13, 2}, {0, 1}, {14, 1}};
    for (const auto& c : outside)
        device()->SetMode(static_cast<RenderMode>(c[0]), c[1]);
    device()->SetStageMode(StageMode::Filter, 2, 0);
    device()->SetStageMode(StageMode::EnvironmentMap, 2, 0);
    device()->SetStageMode(static_cast<StageMode>(3), 1, 0);
    // Point filtering is a valid value and differs from the default linear, so only the stage
    // index, 8 or -1, can be the reason for refusing these two calls.
    device()->SetStageMode(StageMode::Filter, kFilterPoint, 8);
    device()->SetStageMode(StageMode::Filter, kFilterPoint, -1);
    // Compares the bytes from blendEnable up to the stages array, which is checked separately
    // below. A field declared outside these two ranges would not be covered.
    EXPECT_EQ(std::memcmp(&before.blendEnable, &State().blendEnable,
                          offsetof(QlnRenderState, stages) - offsetof(QlnRenderState, blendEnable)),
              0);
    EXPECT_EQ(std::memcmp(before.stages, State().stages, sizeof before.stages), 0);
}

TEST_F(DeviceStateTest, ZBufferOffTurnsTestFunctionAndWritesOff)
{
    device()->SetMode(RenderMode::ZBuffer, kZBufferOff);
    EXPECT_FALSE(State().zEnable);
    EXPECT_FALSE(State().zWrite);
    EXPECT_EQ(State().zFunc, QlnCompare::Always);
    // On has to set all three fields again. If it set only zEnable, depth writes would stay off
    // and the function would stay Always.
    device()->SetMode(RenderMode::ZBuffer, kZBufferOn);
    EXPECT_TRUE(State().zEnable);
    EXPECT_TRUE(State().zWrite);
    EXPECT_EQ(State().zFunc, QlnCompare::LessEqual);
}

// Drawing the same thing again sends OpenGL no state at all; one changed mode sends one field.
TEST_F(DeviceStateTest, StateIsSentOnlyWhenItDiffers)
{
    DrawScreenQuad(device(), 0, 0, 100, 100, kRed);
    // The counters add up over the frame, so equal totals after the next quad mean that it sent
    // nothing.
    const QlnFrameStats first = device()->FrameStats();
    EXPECT_GT(first.stateApplies, 0);
    DrawScreenQuad(device(), 0, 0, 100, 100, kRed);
    const QlnFrameStats second = device()->FrameStats();
    EXPECT_EQ(second.stateApplies, first.stateApplies);
    EXPECT_EQ(second.textureBinds, first.textureBinds);
    EXPECT_EQ(second.uniformUploads, first.uniformUploads);
    EXPECT_EQ(second.drawCalls, 2);
    // Two quads of four vertices each.
    EXPECT_EQ(second.vertices, 8);

    device()->SetMode(RenderMode::Blend, kBlendAlpha);
    DrawScreenQuad(device(), 0, 0, 100, 100, kRed);
    EXPECT_EQ(device()->FrameStats().stateApplies, second.stateApplies + 2) << "blend on, blend function";

    // Push and pop around a change: the state comes back equal, so nothing more is sent.
    device()->PushState();
    // No draw happens before the pop, so this cull mode is never needed by OpenGL.
    device()->SetMode(RenderMode::Cull, kCullNone);
    device()->PopState();
    // Taken after the pop, so the comparison below covers just what the next draw sends.
    const int32_t applies = device()->FrameStats().stateApplies;
    DrawScreenQuad(device(), 0, 0, 100, 100, kRed);
    EXPECT_EQ(device()->FrameStats().stateApplies, applies);

    device()->Present(kPresentOnVerticalBlank);
    // Present hands the finished frame's counters to LastFrameStats and starts again from zero.
    // The four draws are the quads above.
    EXPECT_EQ(device()->LastFrameStats().drawCalls, 4);
    EXPECT_EQ(device()->FrameStats().drawCalls, 0);
}

TEST_F(DeviceStateTest, ShutdownForgetsTheDeviceAndLeavesItInert)
{
    device()->Shutdown();
    EXPECT_EQ(QlnDevice::Current(), nullptr);
    EXPECT_FALSE(device()->IsInitialised());
    EXPECT_EQ(device()->StateDepth(), 0);
    // These calls have no expectations of their own: the test passes if they return quietly on a
    // device that has been shut down.
    device()->Clear(kClearTarget | kClearDepth, nullptr);
    DrawScreenQuad(device(), 0, 0, 10, 10, kRed);
    device()->Present(kPresentOnVerticalBlank);
}

TEST(DeviceInitTest, FailsWithoutAWindowAndKeepsTheConsole)
{
    QlnDevice device;
    // The null last argument stands for the window. The failed start must not register the device
    // as current, yet its console still exists.
    EXPECT_FALSE(device.InitDefault(640, 480, 16, kDeviceWindowed, nullptr));
    EXPECT_NE(device.Console(), nullptr);
    EXPECT_EQ(QlnDevice::Current(), nullptr);
    EXPECT_FALSE(device.InitOffscreen(640, 480, 0)) << "scale 0";
}

TEST(DeviceInitTest, AnotherDeviceShuttingDownLeavesTheCurrentOne)
{
    QlnOffscreenDevice target;
    ASSERT_TRUE(target.Ok());
    {
        // Never initialised and destroyed at the closing brace. Its destructor must clear the
        // current device only if that device is itself.
        QlnDevice idle;
    }
    EXPECT_EQ(QlnDevice::Current(), target.Device());
}

TEST(DeviceListTest, ListsDisplaysWithTheRenderer)
{
    QlnDeviceList list;
    for (int32_t i = 0; i < list.Count(); ++i) {
        ASSERT_NE(list.Item(i), nullptr);
        EXPECT_EQ(list.Item(i)->Index(), i);
        // Stops the test here on null, because building a std::string from a null pointer is
        // undefined behaviour.
        ASSERT_NE(list.Item(i)->Name(), nullptr);
        EXPECT_NE(std::string(list.Item(i)->Name()).find('('), std::string::npos) << list.Item(i)->Name();
    }
    EXPECT_EQ(list.Item(-1), nullptr);
    // Valid indices run from 0 to Count() - 1. With no displays the loop above does nothing and
    // this asks for item 0, which must be null too.
    EXPECT_EQ(list.Item(list.Count()), nullptr);
}

TEST(DeviceListTest, NamesTheOnlyDisplayByTheRendererAlone)
{
    QlnDeviceList list;
    // With several displays the names need more than the renderer to tell them apart, so the exact
    // match below applies to a single display only.
    if (list.Count() != 1)
        GTEST_SKIP() << list.Count() << " displays";
    char renderer[128];
    QlnGlRendererName(renderer, sizeof renderer);
    EXPECT_STREQ(list.Item(0)->Name(), renderer);
}

TEST(DeviceListTest, LeavesTheCurrentDeviceDrawing)
{
    QlnOffscreenDevice target;
    ASSERT_TRUE(target.Ok());
    // Built while the target is alive: whatever the listing does with OpenGL contexts, the clear
    // and quad that follow must still land in the target.
    QlnDeviceList list;
    target->Clear(kClearTarget | kClearDepth, nullptr);
    DrawScreenQuad(target.Device(), 0, 0, 10, 10, kRed);
    ASSERT_TRUE(target.Read());
    EXPECT_EQ(target.AtTarget(5, 5), kRedPixel);
}

} // namespace

namespace {

// Two devices alive at once each draw into their own frame, whichever was made last.
TEST(DeviceInitTest, TwoDevicesTakeTurnsWithTheirOwnContexts)
{
    QlnOffscreenDevice first;
    // Made last, so the first device's next call has to switch back to its own context.
    QlnOffscreenDevice second;
    ASSERT_TRUE(first.Ok() && second.Ok());
    // QlnColor lists blue first and red third, unlike QlnRgba, which starts with red.
    const QlnColor red{0, 0, 1, 1}, blue{1, 0, 0, 1};
    first->Clear(kClearTarget | kClearDepth, &red);
    second->Clear(kClearTarget | kClearDepth, &blue);
    DrawScreenQuad(first.Device(), 0, 0, 10, 10, kGreen);
    ASSERT_TRUE(first.Read());
    ASSERT_TRUE(second.Read());
    // This pixel lies outside the small quad, so it shows the first device's clear colour. Blue
    // here would mean that the second clear had hit the wrong frame.
    EXPECT_EQ(first.AtTarget(320, 240), (QlnRgba{255, 0, 0, 255}));
    EXPECT_EQ(first.AtTarget(5, 5), (QlnRgba{0, 255, 0, 255}));
    // Still the clear colour at a spot the green quad covers in the first frame, so the quad did
    // not reach this one.
    EXPECT_EQ(second.AtTarget(5, 5), (QlnRgba{0, 0, 255, 255}));
}

} // namespace
