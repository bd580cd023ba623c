// Batching is invisible: a frame drawn through batches matches the same draws sent one by one,
// the counts tell device draws from OpenGL draws, and everything that must see the pending
// draws (clears, state changes, texture uploads, read-back) sends them first.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "render/draw_helpers.h"
#include "render/gl_layer.h"
#include "support/offscreen_device.h"

namespace {

const QlnColor kWhiteLight{1, 1, 1, 1};
const QlnColor kDim{0.2f, 0.15f, 0.1f, 1};
const QlnColor kNone{0, 0, 0, 0};

// Holds the two scenes and the comparison that draws a scene twice, batched and then unbatched.
// The scenes set every mode they need themselves and leave saving and restoring the state to the
// caller.
class DeviceBatchTest : public OffscreenDeviceTest {
protected:
    QlnGlLayer& Layer() const { return *device()->Layer(); }

    // The eye sits at z = -12 and looks towards the origin in a left-handed view, so a point at
    // world z has view depth z + 12. The scenes are laid out around z = 0 to suit that.
    void Camera()
    {
        QlnMatrix view;
        LookAtLH(view, {0, 0, -12}, {0, 0, 0}, {0, 1, 0});
        device()->SetViewMatrix(view);
        device()->SetProjection(1.0f, 40.0f, 1.0f, 0.75f);
    }

    // Lit, fogged fans in a grid, each under its own rotated, unevenly scaled world matrix, and
    // a lit strip under an identity world, with a point light whose falloff shows positions.
    void LitScene()
    {
        Camera();
        device()->SetMode(RenderMode::Cull, kCullNone);
        device()->SetMode(RenderMode::Lighting, kLightingOn);
        device()->SetMode(RenderMode::Fog, kFogLinear);
        device()->SetFogColor({0.3f, 0.1f, 0.0f, 1});
        // The fan centres lie at z 0 to 2.8, which is view depth 12 to 14.8, inside the ramp from
        // 8 to 16. Each is therefore partly fogged, and a wrong depth in the batched path would
        // show as a wrong colour.
        device()->SetFogStart(8.0f);
        device()->SetFogEnd(16.0f);
        device()->SetAmbient(kDim);
        device()->SetMaterial(kWhiteLight, kWhiteLight, kNone, kNone, 0.0f);
        device()->SetPointLight(kNone, {0.9f, 0.8f, 1.0f, 1}, kNone, {1, 2, -4}, {0, 0, 1}, 30.0f, 0, 0);
        device()->SetDirectionalLight(kNone, {0.2f, 0.4f, 0.3f, 1}, kNone, {}, {0.5f, -0.5f, 0.7f}, 0, 0, 1);
        // The vertices are all white, so differences in shade come from normals, positions, lights
        // and fog, which are what a transform on the CPU could get wrong.
        const LitVertex fan[5] = {MakeLit(0, 0, 0, kWhite, 0, 0, {0, 0, -1}), MakeLit(-0.6f, 0.6f, 0.2f, kWhite),
                                  MakeLit(0.6f, 0.6f, -0.2f, kWhite, 0, 0, {0.3f, 0, -0.9f}),
                                  MakeLit(0.6f, -0.6f, 0.2f, kWhite),
                                  MakeLit(-0.6f, -0.6f, 0, kWhite, 0, 0, {0, 0.4f, -0.9f})};
        // The 48 fans fill 8 columns and 6 rows: i % 8 gives x from -7 to 7 and i / 8 gives y from
        // -4.5 to 4.5. For i = 13 that is column 5, row 1, so x = 3, y = -2.7 and z = 2.1.
        for (int32_t i = 0; i < 48; ++i) {
            QlnMatrix world;
            RotationXYZ(world, 0.3f * static_cast<float>(i), 0.2f * static_cast<float>(i),
                        0.1f * static_cast<float>(i));
            // Elements 0 to 2 are where the local x axis lands, so only that axis is stretched.
            // The matrix is then no longer a pure rotation, and code that took it for one would
            // get the lighting wrong.
            for (int k : {0, 1, 2})
                world.m[k] *= 1.5f;
            world.m[12] = -7.0f + 2.0f * static_cast<float>(i % 8);
            world.m[13] = -4.5f + 1.8f * static_cast<float>(i / 8);
            world.m[14] = 0.7f * static_cast<float>(i % 5);
            device()->SetWorldMatrix(world);
            device()->DrawTriangleFan(fan, 5);
        }
        // The strip differs from the fans in both topology and world matrix, so it tests that
        // neither difference alone has to end a batch.
        device()->SetWorldMatrix(IdentityMatrix());
        const LitVertex strip[4] = {MakeLit(-8, -6, 3, kWhite), MakeLit(-8, -5, 3, kWhite), MakeLit(8, -6, 3, kWhite),
                                    MakeLit(8, -5, 3, kWhite)};
        device()->DrawTriangleStrip(strip, 4);
    }

    // Flat-shaded fans and strips whose vertices all differ in colour, as screen and lit draws.
    void FlatScene()
    {
        Camera();
        device()->SetMode(RenderMode::Cull, kCullNone);
        device()->SetMode(RenderMode::Shade, kShadeFlat);
        // Flat shading takes each triangle's colour from a single vertex. With six different
        // colours, a batch that reorders vertices when it turns fans and strips into a shared
        // primitive would paint some triangles in another colour.
        const uint32_t colours[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};
        for (int32_t row = 0; row < 3; ++row) {
            QlnScreenVertex fan[6];
            QlnScreenVertex strip[6];
            for (int32_t i = 0; i < 6; ++i) {
                const float angle = 1.0f * static_cast<float>(i);
                const float x = 100.0f + 200.0f * static_cast<float>(row), y = 100.0f;
                // Vertex 0 is the centre and the other five lie 80 pixels from it at 1 to 5
                // radians, which makes four triangles. Adding row shifts the colours, so vertex 0
                // is red in row 0 and green in row 1.
                fan[i] = {i == 0 ? x : x + 80.0f * std::cos(angle), i == 0 ? y : y + 80.0f * std::sin(angle), 0.5f, 1,
                          colours[(i + row) % 6]};
                strip[i] = {x - 80.0f + 32.0f * static_cast<float>(i), 220.0f + (i % 2 ? 60.0f : 0.0f), 0.5f, 1,
                            colours[(i + 2 * row) % 6]};
            }
            device()->DrawScreenFan(fan, 6);
            device()->DrawScreenFan(strip, 3);
            LitVertex lit[6];
            for (int32_t i = 0; i < 6; ++i)
                lit[i] = MakeLit(-6.0f + 4.0f * static_cast<float>(row) + 0.7f * static_cast<float>(i),
                                 -3.0f - (i % 2 ? 1.2f : 0.0f), 0, colours[(i + row) % 6]);
            QlnMatrix world = IdentityMatrix();
            world.m[13] = 0.3f * static_cast<float>(row);
            device()->SetWorldMatrix(world);
            device()->DrawTriangleStrip(lit, 6);
        }
    }

    // The scene drawn batched, then drawn again with every draw sent alone; returns the
    // batched frame's OpenGL draws and expects the two frames within one level but for at most
    // edgePixels pixels (vertices moved on the CPU round differently, which can move an edge).
    int32_t CompareWithUnbatched(const std::function<void()>& scene, const char* png, int32_t edgePixels = 0)
    {
        const int32_t depth = device()->StateDepth();
        // Saving and restoring around the scene lets the second pass start from the same state as
        // the first; otherwise it would inherit the modes that the first one left set.
        device()->PushState();
        scene();
        device()->PopState();
        const QlnFrameStats batched = device()->FrameStats();
        EXPECT_TRUE(target().Read());
        // This has to be a copy, because the second Read replaces what target().Frame() holds.
        const std::vector<uint8_t> frame = target().Frame();
        if (png)
            target().WritePng(png);

        // Present ends the frame so that the second pass is counted from zero, and the clear
        // removes the first picture, which could otherwise hide draws missing from the second.
        device()->Present(0);
        device()->Clear(kClearTarget | kClearDepth, nullptr);
        Layer().SetBatching(false);
        device()->PushState();
        scene();
        device()->PopState();
        const QlnFrameStats alone = device()->FrameStats();
        EXPECT_TRUE(target().Read());
        Layer().SetBatching(true);

        // Batching must not change the number of device draws, only how many OpenGL draws carry
        // them. With batching off the two counts are equal.
        EXPECT_EQ(alone.drawCalls, batched.drawCalls);
        EXPECT_EQ(alone.glDraws, alone.drawCalls);
        EXPECT_EQ(device()->StateDepth(), depth);
        // A pixel is four bytes, of which the first three are compared. It counts as moved when
        // its worst channel is off by more than 1: (10, 20, 30) against (11, 20, 28) has a worst
        // difference of 2 and counts. The drawn total keeps two black frames from passing as a
        // match.
        int32_t moved = 0, drawn = 0;
        for (size_t i = 0; i < frame.size(); i += 4) {
            int32_t worst = 0;
            for (size_t k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(frame[i + k] - target().Frame()[i + k]));
            moved += worst > 1;
            drawn += frame[i] + frame[i + 1] + frame[i + 2] != 0;
        }
        EXPECT_LE(moved, edgePixels);
        EXPECT_GT(drawn, 20000) << "the scene draws something";
        return batched.glDraws;
    }
};

// All 49 draws, 48 fans and the strip, must go out as one. The 8 pixels allowed are for edges that
// shift when positions are rounded on the CPU.
TEST_F(DeviceBatchTest, LitFoggedDrawsUnderTheirOwnWorldMatricesShareOneDrawAndLookTheSame)
{
    EXPECT_EQ(CompareWithUnbatched([this] { LitScene(); }, "batch_lit.png", 8), 1);
}

// A fan has 5 vertices, over the limit of 4, so it is not transformed on the CPU and cannot share
// a draw with a fan under another matrix. The default of 0 edge pixels applies here, as the fans
// are transformed the same way in both passes.
TEST_F(DeviceBatchTest, DrawsLargerThanTheTransformLimitKeepTheirWorldMatrixAndStillLookTheSame)
{
    Layer().SetTransformLimit(4);
    EXPECT_EQ(CompareWithUnbatched([this] { LitScene(); }, nullptr), 48 + 1) << "one per world, the strip joins none";
}

// Three rows of two screen fans and one lit strip are 9 device draws; each row needs one OpenGL
// draw for the screen pair and one for the strip, which gives 3 * 2 = 6.
TEST_F(DeviceBatchTest, FlatShadedFansAndStripsKeepEachTrianglesColour)
{
    // Each row's screen fans share a batch; its lit strip starts one of the other kind.
    EXPECT_EQ(CompareWithUnbatched([this] { FlatScene(); }, "batch_flat.png"), 6);
}

// The overlay's way: many small textured quads, additive and overlapping, each between a save
// and a restore of the state, smooth colours and texture coordinates that fall between texels.
TEST_F(DeviceBatchTest, ScreenQuadsBetweenSavedStatesShareOneDrawAndDrawTheVeryPixelsTheyDrawAlone)
{
    int32_t width = 4, height = 4;
    QlnPixelFormat format = QlnPixelFormat::Xrgb8888;
    QlnTextureSurface* texture = device()->CreateTexture(width, height, format);
    ASSERT_NE(texture, nullptr);
    // Texel i is i times 0x0F0B07, which never carries between channels: texel 15 is 0xE1A569. All
    // 16 differ, so sampling at a slightly different place changes the result.
    std::vector<uint32_t> texels(16);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0F0B07u);
    texture->Upload(texels.data());
    auto scene = [this, texture] {
        for (int32_t i = 0; i < 40; ++i) {
            // The pop undoes the texture and the modes, and the next round sets the same ones
            // again. For all 40 quads to share a draw, the state must be compared when a quad is
            // drawn, not acted on at each change.
            device()->PushState();
            device()->SetTexture(texture, 0);
            device()->SetMode(RenderMode::Blend, kBlendAdditive);
            device()->SetMode(RenderMode::ZBuffer, kZBufferOff);
            device()->SetMode(RenderMode::Cull, kCullNone);
            // Each quad starts 11.7 pixels below the one before but is over 19 high, so neighbours
            // overlap and their colours add up. On the left edge, quad 0 ends at 22.9 while quad 1
            // starts at 15.0.
            const float y = 3.3f + 11.7f * static_cast<float>(i);
            const float v = 0.013f * static_cast<float>(i);
            const QlnScreenVertex quad[4] = {{0.4f, y, 0, 1, 0xFF204060u, 0.1f, v},
                                             {639.7f, y + 1.9f, 0, 1, 0xFF603010u, 0.9f, v},
                                             {639.7f, y + 21.2f, 0, 1, 0xFF102030u, 0.9f, v + 0.0782f},
                                             {0.4f, y + 19.6f, 0, 1, 0xFF405020u, 0.1f, v + 0.0782f}};
            device()->DrawScreenFan(quad, 4);
            device()->PopState();
        }
    };
    const int32_t depth = device()->StateDepth();
    scene();
    EXPECT_EQ(device()->FrameStats().glDraws, 1);
    ASSERT_TRUE(target().Read());
    const std::vector<uint8_t> batched = target().Frame();
    device()->Present(0);
    device()->Clear(kClearTarget | kClearDepth, nullptr);
    Layer().SetBatching(false);
    scene();
    EXPECT_EQ(device()->FrameStats().glDraws, 40);
    ASSERT_TRUE(target().Read());
    Layer().SetBatching(true);
    EXPECT_EQ(device()->StateDepth(), depth);
    // Screen vertices have no world matrix to be moved by, so there is no rounding to allow for
    // and the frames must match byte for byte.
    EXPECT_TRUE(batched == target().Frame()) << "a batched frame differs from the same draws sent alone";
    // Unbinding first keeps the device from having the texture as its current one when the test
    // gives up its reference.
    device()->SetTexture(static_cast<QlnTextureSurface*>(nullptr), 0);
    texture->Release();
}

// One thing to do between two quads, and the number of OpenGL draws expected for both together: 1
// if the second still joins the first, 2 if the first had to be sent on its own.
struct FlushCase {
    const char* name;
    std::function<void(QlnDevice&)> between;
    int32_t glDraws;
    bool lit = false; // lit quads in place of screen ones
};

class DeviceBatchFlushTest : public OffscreenDeviceTest, public ::testing::WithParamInterface<FlushCase> {};

// Two quads with something between them: one OpenGL draw when nothing separates them.
TEST_P(DeviceBatchFlushTest, SendsThePendingDrawWhenTheStateOrTheFrameChanges)
{
    const FlushCase& c = GetParam();
    if (c.lit) {
        // Culling is set before the first quad, so this change has nothing pending to split and
        // does not add to the count.
        device()->SetMode(RenderMode::Cull, kCullNone);
        DrawLitQuad(device(), 0.5f, 0.5f, kRed);
    } else {
        DrawScreenQuad(device(), 10, 10, 60, 60, kRed);
    }
    c.between(*device());
    if (c.lit)
        DrawLitQuad(device(), 0.2f, 0.4f, kGreen);
    else
        DrawScreenQuad(device(), 100, 10, 160, 60, kGreen);
    // The counts are taken before ReadTarget, since reading back sends whatever is pending. With
    // nothing in between, no call has yet asked for the batch, so the expected 1 relies on
    // FrameStats including it.
    const QlnFrameStats stats = device()->FrameStats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.glDraws, c.glDraws);
    if (c.lit)
        EXPECT_EQ(ReadTarget(320, 240), (QlnRgba{0, 255, 0, 255}));
    else
        EXPECT_EQ(ReadTarget(130, 30), (QlnRgba{0, 255, 0, 255}));
}

// A second draw is expected when the next quad would be drawn under different state, or when
// something needs the pixels or the depth buffer in order. Changes undone before the next quad
// cost nothing. Saving or restoring the state splits lit draws but not screen ones. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Between, DeviceBatchFlushTest,
    ::testing::Values(FlushCase{"nothing", [](QlnDevice&) {}, 1},
                      FlushCase{"aWorldMatrix",
                                [](QlnDevice& d) {
                                    QlnMatrix m = IdentityMatrix();
                                    // This moves the world by 3 along x, but the quads are given
                                    // in pixels and are not affected, so they can still share a
                                    // draw.
                                    m.m[12] = 3;
                                    d.SetWorldMatrix(m);
                                },
                                1},
                      FlushCase{"aMode", [](QlnDevice& d) { d.SetMode(RenderMode::Blend, kBlendAlpha); }, 2},
                      FlushCase{"aModeSetBack",
                                [](QlnDevice& d) {
                                    // By the second quad the mode is what it was for the first, so
                                    // the change in between must not have sent anything.
                                    d.SetMode(RenderMode::Cull, kCullNone);
                                    d.SetMode(RenderMode::Cull, kCullCounterClockwise);
                                },
                                1},
                      FlushCase{"aFogColour",
                                [](QlnDevice& d) {
                                    // This test never switches fog on, yet a new fog colour still
                                    // counts as a change of state.
                                    d.SetFogColor({1, 0, 0, 1});
                                },
                                2},
                      FlushCase{"aPush", [](QlnDevice& d) { d.PushState(); }, 1},
                      FlushCase{"aPop", [](QlnDevice& d) { d.PopState(); }, 1},
                      FlushCase{"aPushAndPop",
                                [](QlnDevice& d) {
                                    d.PushState();
                                    // The blend mode is changed only inside the saved state, and
                                    // the pop takes it back before the second quad is drawn.
                                    d.SetMode(RenderMode::Blend, kBlendAlpha);
                                    d.PopState();
                                },
                                1},
                      FlushCase{"aPushBetweenLitDraws", [](QlnDevice& d) { d.PushState(); }, 2, true},
                      FlushCase{"aPopBetweenLitDraws", [](QlnDevice& d) { d.PopState(); }, 2, true},
                      FlushCase{"nothingBetweenLitDraws", [](QlnDevice&) {}, 1, true},
                      FlushCase{"aDepthClear", [](QlnDevice& d) { d.ClearDepth(); }, 2},
                      FlushCase{"aReadBack",
                                [](QlnDevice& d) {
                                    // The buffer holds exactly one 640 by 480 frame at four bytes
                                    // a pixel. The first quad has to be in it, so the batch must
                                    // be sent before the read.
                                    std::vector<uint8_t> f(640 * 480 * 4);
                                    d.ReadFrame(f.data(), 640 * 480 * 4);
                                },
                                2},
                      FlushCase{"aWaitForTheFrame", [](QlnDevice& d) { EXPECT_TRUE(d.WaitForFrame()); }, 2}),
    [](const ::testing::TestParamInfo<FlushCase>& info) { return info.param.name; });

// The three quads go out separately for three reasons: the clear sends the red one, the first
// ReadTarget the green one and Present the blue one. That makes the 3 in LastFrameStats, which
// describes the frame Present has just ended.
TEST_F(DeviceBatchTest, AClearWipesTheDrawsBeforeItAndAPresentEndsTheFrameWithThem)
{
    DrawScreenQuad(device(), 10, 10, 60, 60, kRed);
    device()->Clear(kClearTarget | kClearDepth, nullptr);
    DrawScreenQuad(device(), 100, 10, 160, 60, kGreen);
    EXPECT_EQ(ReadTarget(30, 30), (QlnRgba{0, 0, 0, 255})) << "the red quad was drawn before the clear";
    EXPECT_EQ(ReadTarget(130, 30), (QlnRgba{0, 255, 0, 255}));

    DrawScreenQuad(device(), 10, 100, 60, 160, kBlue);
    device()->Present(0);
    EXPECT_EQ(device()->LastFrameStats().glDraws, 3);
    EXPECT_EQ(ReadTarget(30, 130), (QlnRgba{0, 0, 255, 255}));
}

TEST_F(DeviceBatchTest, ADrawSamplesTheTexelsItWasGivenWithEvenWhenTheyChangeRightAfter)
{
    int32_t width = 4, height = 4;
    QlnPixelFormat format = QlnPixelFormat::Xrgb8888;
    QlnTextureSurface* texture = device()->CreateTexture(width, height, format);
    ASSERT_NE(texture, nullptr);
    std::vector<uint32_t> texels(16, 0xFFFF0000u);
    texture->Upload(texels.data());
    device()->SetTexture(texture, 0);
    DrawScreenQuad(device(), 10, 10, 60, 60, kWhite);
    texels.assign(16, 0xFF0000FFu);
    // The red-textured quad may still be pending here. Were it not sent before the texels are
    // replaced, both quads would be sampled from the new ones and come out blue.
    texture->Upload(texels.data());
    DrawScreenQuad(device(), 100, 10, 160, 60, kWhite);
    EXPECT_EQ(ReadTarget(30, 30), (QlnRgba{255, 0, 0, 255}));
    EXPECT_EQ(ReadTarget(130, 30), (QlnRgba{0, 0, 255, 255}));
    device()->SetTexture(static_cast<QlnTextureSurface*>(nullptr), 0);
    texture->Release();
}

// A draw of each kind of program: screen, plain, fogged and environment-mapped; returns the
// programs built for them.
int32_t DrawEveryKind(QlnDevice* d)
{
    DrawScreenQuad(d, 10, 10, 60, 60, kRed);
    DrawLitQuad(d, 0.5f, 0.5f, kRed);
    // Fog is switched off again before the environment map is switched on, so the draws ask for
    // each variant by itself and not for the two combined.
    d->SetMode(RenderMode::Fog, kFogLinear);
    DrawLitQuad(d, 0.5f, 0.5f, kRed);
    d->SetMode(RenderMode::Fog, kFogOff);
    d->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapNormal, 0);
    DrawLitQuad(d, 0.5f, 0.5f, kRed);
    d->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapOff, 0);
    // The count covers the current frame, so a caller that has built programs earlier in the same
    // frame must present first to leave them out.
    return d->FrameStats().shaderCompiles;
}

// Building the table first leaves nothing for the draws to build.
TEST_F(DeviceBatchTest, TheShaderTableBuildsEveryVariantTheDrawsNeedBeforehand)
{
    EXPECT_EQ(DrawEveryKind(device()), 2) << "fog and the environment map are built on first use";

    // A second device is needed because the first has already built both variants, which would
    // make a later count of 0 prove nothing.
    QlnOffscreenDevice fresh;
    ASSERT_TRUE(fresh.Ok());
    ASSERT_TRUE(fresh->BuildShaderTable());
    EXPECT_EQ(fresh->FrameStats().shaderCompiles, 2);
    // Ending the frame drops the table's 2 builds from the count, so the 0 below speaks for the
    // draws alone.
    fresh->Present(0);
    EXPECT_EQ(DrawEveryKind(fresh.Device()), 0);
}

} // namespace
