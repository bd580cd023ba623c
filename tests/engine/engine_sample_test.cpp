// The engine sample scene (the one tools/engine_sample writes out) rendered offscreen.
#include "../tools/engine_sample/sample_scene.h"

#include "draw_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Framebuffer pixels that differ from the background by more than a little.
int32_t CountDrawnPixels(const QlnOffscreenDevice& target)
{
    const QlnRgba background{static_cast<uint8_t>(engine_sample::kBackground.r * 255),
                             static_cast<uint8_t>(engine_sample::kBackground.g * 255),
                             static_cast<uint8_t>(engine_sample::kBackground.b * 255), 255};
    int32_t drawn = 0;
    for (int32_t y = 0; y < target.Height(); ++y)
        for (int32_t x = 0; x < target.Width(); ++x)
            if (QlnPixelDistance(target.At(x, y), background) > 8)
                ++drawn;
    return drawn;
}

int32_t CountDifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int32_t different = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24)
            ++different;
    return different;
}

} // namespace

using EngineSampleTest = EngineDrawTest;

TEST_F(EngineSampleTest, DrawsAnAnimatedSceneAndRestoresTheDevice)
{
    QlnScene* scene = engine_sample::BuildScene();
    ASSERT_EQ(scene->MeshCount(), 4);
    ASSERT_EQ(scene->ParticleSystemCount(), 2);
    const int32_t depth = device()->StateDepth();

    engine_sample::RenderFrame(*device(), scene, 0);
    EXPECT_EQ(device()->StateDepth(), depth);
    ASSERT_TRUE(target().Read());
    target().WritePng("engine_sample_0.png");
    const std::vector<uint8_t> first = target().Frame();
    const int32_t drawn = CountDrawnPixels(target());
    const int32_t total = target().Width() * target().Height();
    EXPECT_GT(drawn, total / 10);
    EXPECT_LT(drawn, total / 2);
    // The corners stay the clear colour: the scene sits in the middle of the view.
    EXPECT_LE(QlnPixelDistance(target().AtTarget(2, 2), target().AtTarget(637, 477)), 2);

    engine_sample::RenderFrame(*device(), scene, engine_sample::kLoopFrames / 4);
    ASSERT_TRUE(target().Read());
    target().WritePng("engine_sample_30.png");
    EXPECT_GT(CountDifferentPixels(first, target().Frame()), total / 50);
    scene->Release();
}

// Every frame of the loop issues the same work: the shared buffers are reused, nothing piles up.
TEST_F(EngineSampleTest, EveryFrameDrawsTheSameBatches)
{
    QlnScene* scene = engine_sample::BuildScene();
    int32_t draws = -1;
    for (int32_t frame = 0; frame < 6; ++frame) {
        StartCounting();
        scene->UpdateAndRender(frame * 10.0f);
        if (draws < 0)
            draws = DrawsSinceStart();
        EXPECT_EQ(DrawsSinceStart(), draws) << "frame " << frame;
    }
    // Three cubes of one batch, the plate in pass 1, 110 particles and the sprite, twice each.
    EXPECT_EQ(draws, 3 + 1 + 2 * (110 + 1));
    scene->Release();
}
