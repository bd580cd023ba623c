// A small scene drawn with most of the device's features, written as PNG files to look at
// (device_scene_1x.png, device_scene_2x.png in the test's working directory), and the check that
// a larger framebuffer shows the same picture at a finer resolution.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/draw_helpers.h"
#include "support/offscreen_device.h"

namespace {

constexpr float kPi = 3.14159265f;

// A sphere of radius r as a triangle list, with normals and a colour.
std::vector<LitVertex> Sphere(float r, int32_t slices, int32_t stacks, uint32_t colour)
{
    std::vector<LitVertex> out;
    auto point = [&](int32_t i, int32_t j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        const QlnVector n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return LitVertex{n.x * r,
                         n.y * r,
                         n.z * r,
                         n.x,
                         n.y,
                         n.z,
                         colour,
                         static_cast<float>(i) / static_cast<float>(slices),
                         static_cast<float>(j) / static_cast<float>(stacks)};
    };
    for (int32_t j = 0; j < stacks; ++j)
        for (int32_t i = 0; i < slices; ++i) {
            // Clockwise as seen from outside (a, b, c run left, right, down on the front), so the
            // default cull mode keeps the near side.
            const LitVertex a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    return out;
}

void DrawScene(QlnDevice* device, QlnTextureSurface* checker)
{
    const QlnColor sky{0.35f, 0.15f, 0.05f, 1.0f};
    device->SetLetterBox();
    device->Clear(kClearTarget | kClearDepth, &sky);

    // Background: a vertical gradient of screen vertices.
    device->PushState();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    device->SetMode(RenderMode::Cull, kCullNone);
    const QlnScreenVertex gradient[4] = {{0, 32, 0, 1, 0xFF102040u},
                                         {640, 32, 0, 1, 0xFF102040u},
                                         {640, 448, 0, 1, 0xFF603010u},
                                         {0, 448, 0, 1, 0xFF603010u}};
    device->DrawScreenFan(gradient, 4);
    device->PopState();

    device->SetProjection(1.0f, 100.0f, 1.0f, 0.65f);
    QlnMatrix view;
    LookAtLH(view, {0.0f, 3.0f, -8.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    device->SetViewMatrix(view);

    // A fogged, textured floor.
    device->PushState();
    device->SetMode(RenderMode::Fog, kFogLinear);
    device->SetFogColor(QlnColor{0.6f, 0.3f, 0.2f, 1.0f});
    device->SetFogStart(6.0f);
    device->SetFogEnd(30.0f);
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetTexture(checker, 0);
    device->SetStageMode(StageMode::Filter, kFilterPoint, 0);
    const LitVertex floor[4] = {MakeLit(-20, -1.5f, -10, kWhite, 0, 0), MakeLit(20, -1.5f, -10, kWhite, 8, 0),
                                MakeLit(20, -1.5f, 40, kWhite, 8, 10), MakeLit(-20, -1.5f, 40, kWhite, 0, 10)};
    device->DrawTriangleFan(floor, 4);
    device->PopState();

    // A lit sphere and an environment-mapped one.
    const std::vector<LitVertex> ball = Sphere(1.4f, 32, 16, kWhite);
    device->PushState();
    device->SetMode(RenderMode::Lighting, kLightingOn);
    device->SetAmbient(QlnColor{0.15f, 0.1f, 0.1f, 1.0f});
    device->SetMaterial(QlnColor{1, 1, 1, 1}, QlnColor{0.3f, 0.7f, 1.0f, 1.0f}, QlnColor{0, 0, 0, 1},
                        QlnColor{0, 0, 0, 1}, 0.0f);
    device->SetDirectionalLight(QlnColor{}, QlnColor{1, 1, 1, 1}, QlnColor{}, {}, {0.6f, -0.5f, 0.6f}, 0, 0, 0);
    device->SetPointLight(QlnColor{}, QlnColor{1.0f, 0.4f, 0.1f, 1}, QlnColor{}, {-3.0f, 0.5f, -2.0f}, {}, 8.0f, 0, 1);
    QlnMatrix world = IdentityMatrix();
    world.m[12] = -1.8f;
    device->SetWorldMatrix(world);
    device->DrawTriangleList(ball.data(), static_cast<int32_t>(ball.size()));
    device->SetMode(RenderMode::Lighting, kLightingOff);
    device->SetTexture(checker, 0);
    device->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapNormal, 0);
    world.m[12] = 1.8f;
    device->SetWorldMatrix(world);
    device->DrawTriangleList(ball.data(), static_cast<int32_t>(ball.size()));
    device->PopState();

    // Overlays: an additive glow and a half-transparent band.
    device->PushState();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetMode(RenderMode::Blend, kBlendAdditive);
    DrawScreenQuad(device, 420, 60, 600, 140, 0xFF806020u);
    device->SetMode(RenderMode::Blend, kBlendAlpha);
    DrawScreenQuad(device, 40, 380, 600, 420, 0x80FFFFFFu);
    device->PopState();
}

class DevicePictureTest : public ::testing::Test {
protected:
    // Renders the scene at the scale and returns the frame's target.
    std::unique_ptr<QlnOffscreenDevice> Render(int32_t scale)
    {
        auto target = std::make_unique<QlnOffscreenDevice>(scale);
        EXPECT_TRUE(target->Ok());
        if (!target->Ok())
            return target;
        std::vector<uint32_t> words(8 * 8);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                words[static_cast<size_t>(y * 8 + x)] = ((x + y) & 1) ? 0xFFE0E0D0u : 0xFF304060u;
        int32_t width = 8, height = 8;
        QlnPixelFormat format = QlnPixelFormat::Rgb888;
        QlnTextureSurface* checker = (*target)->CreateTexture(width, height, format);
        checker->Upload(words.data());
        DrawScene(target->Device(), checker);
        EXPECT_TRUE(target->Read());
        checker->Release();
        return target;
    }
};

TEST_F(DevicePictureTest, SceneLooksTheSameAtTwiceTheResolution)
{
    const auto small = Render(1);
    const auto large = Render(2);
    ASSERT_TRUE(small->Ok() && large->Ok());
    EXPECT_TRUE(small->WritePng("device_scene_1x.png"));
    EXPECT_TRUE(large->WritePng("device_scene_2x.png"));

    // The letter-box bands are black at both sizes; inside, most pixels match the 2 x 2 average
    // of the larger frame. Edges and the point-sampled checks of the distant floor alias
    // differently at the two sizes; a misplaced or mis-scaled picture would agree far less.
    EXPECT_EQ(small->AtTarget(320, 10), (QlnRgba{0, 0, 0, 255}));
    EXPECT_EQ(large->AtTarget(320, 470), (QlnRgba{0, 0, 0, 255}));
    int32_t close = 0, total = 0;
    for (int32_t y = 32; y < 448; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            int32_t sum[3] = {};
            for (int32_t dy = 0; dy < 2; ++dy)
                for (int32_t dx = 0; dx < 2; ++dx) {
                    const QlnRgba p = large->At(2 * x + dx, 2 * y + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                }
            const QlnRgba average{static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                                  static_cast<uint8_t>(sum[2] / 4), 255};
            close += QlnPixelDistance(average, small->At(x, y)) <= 24;
            ++total;
        }
    EXPECT_GT(close, total * 90 / 100) << close << " of " << total << " pixels agree";
}

} // namespace
