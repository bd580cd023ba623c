#include "parts/metaball.h"
#include "parts/metaball_motion.h"
#include "parts/metaball_surface.h"

#include "engine/helper.h"
#include "engine/scene.h"
#include "render/device.h"

#include "generated_part_fixture.h"

using metaball::BackdropAt;
using metaball::BallPosition;

TEST(MetaballMotion, BallZeroStaysInThePlaneXZero)
{
    for (float phase : {-75.0f, -3.3f, 0.0f, 12.5f, 400.0f}) {
        EXPECT_EQ(BallPosition(0, phase).x, 0) << phase;
        // The others leave it wherever the phase is not 0: their x frequency is 0.15 i.
        if (phase != 0) {
            EXPECT_NE(BallPosition(3, phase).x, 0) << phase;
        }
    }
    // Ball 4 at phase -75, worked out by hand: 0.5 sin(-45), 0.5 sin(-99.75), 0.5 sin(-111.75).
    const QlnVector ball4 = BallPosition(4, -75);
    EXPECT_NEAR(ball4.x, -0.425452, 1e-5);
    EXPECT_NEAR(ball4.y, 0.351983, 1e-5);
    EXPECT_NEAR(ball4.z, 0.487568, 1e-5);
}

TEST(MetaballMotion, TheBackgroundOverhangsBy32AtTheStartAndNarrowsToTheTarget)
{
    const metaball::Backdrop start = BackdropAt(0);
    EXPECT_FLOAT_EQ(start.left, -32);
    EXPECT_FLOAT_EQ(start.right, 672);
    EXPECT_FLOAT_EQ(start.grey, 0.8f);
    // cos(0.025 p) = -1 at p = 40 pi.
    const metaball::Backdrop narrow = BackdropAt(40 * 3.14159265f);
    EXPECT_NEAR(narrow.left, 0, 1e-3);
    EXPECT_NEAR(narrow.right, 640, 1e-3);
    for (float p = 0; p < 2000; p += 37) {
        const float grey = BackdropAt(p).grey;
        EXPECT_GE(grey, 0.6f - 1e-6f);
        EXPECT_LE(grey, 1.0f + 1e-6f);
    }
}

namespace {

class MetaballPartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(MetaballLoad(Loader()));
        MetaballReset();
    }
};

} // namespace

TEST_F(MetaballPartTest, TheRoomFillsTheViewAndTheLetterBoxStaysBlack)
{
    for (int partTime : {0, 330, 655}) {
        MetaballReset();
        RenderAt(MetaballRender, partTime, 15);
        Keep(("metaball_" + std::to_string(partTime) + ".png").c_str());
        // Only the depth buffer is cleared: the room's walls must cover every pixel of the view.
        for (int y = 34; y < 446; y += 41)
            for (int x = 2; x < 640; x += 53) {
                const QlnRgba pixel = At(x, y);
                EXPECT_GT(pixel.r + pixel.g + pixel.b, 20) << x << ", " << y << " at " << partTime;
            }
        EXPECT_EQ(At(320, 10), (QlnRgba{0, 0, 0, 255}));
        EXPECT_EQ(At(320, 470), (QlnRgba{0, 0, 0, 255}));
        EXPECT_GT(MetaballBlob().triangleCount, 1000);
    }
}

TEST_F(MetaballPartTest, TheSurfaceGoesOutInBatchesOfAtMost303Vertices)
{
    RenderAt(MetaballRender, 100);
    const MetaballSurface& blob = MetaballBlob();
    ASSERT_GT(blob.triangleCount, 202);
    // A scene of one helper at rest: the surface is drawn where the generator made it.
    auto* scene = new QlnScene();
    auto* helper = new QlnHelper();
    scene->AddHelper(helper);
    helper->Release();
    QlnDevice* device = Target().Device();
    device->BeginScene();
    const int32_t depth = device->StateDepth();
    const QlnFrameStats before = device->FrameStats();
    MetaballDrawSurface(scene);
    const QlnFrameStats after = device->FrameStats();
    device->EndScene();
    // 101 triangles go into every batch but the last: exactly ceil(n / 101) draws of 3n vertices.
    EXPECT_EQ(after.vertices - before.vertices, 3 * blob.triangleCount);
    EXPECT_EQ(after.drawCalls - before.drawCalls, (blob.triangleCount + 100) / 101);
    EXPECT_EQ(device->StateDepth(), depth);
    scene->Release();
}

// One round surface (every ball at the centre) ten units in front of the camera, behind a
// green wall through its centre: seen from outside, its near half stands in front of the wall;
// seen from inside, only its far half would be drawn, and the wall would hide it.
TEST_F(MetaballPartTest, TheSurfaceIsSeenFromOutside)
{
    MetaballSurface& blob = MetaballBlob();
    for (int32_t i = 0; i < blob.ballCount; ++i)
        blob.balls[i] = {0, 0, 0};
    blob.Polygonise();
    ASSERT_GT(blob.triangleCount, 100);

    auto* scene = new QlnScene();
    auto* helper = new QlnHelper();
    scene->AddHelper(helper);
    helper->Release();
    QlnDevice* device = Target().Device();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);
    device->SetProjection(1.0f, 100.0f, 3.14159265f / 2.0f, 0.75f);
    device->SetMode(RenderMode::ZBuffer, kZBufferOn);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    device->BeginScene();
    const float size = 5.0f;
    const LitVertex wall[4] = {
        {-size, size, 10, 0, 0, -1, 0xFF00FF00u, 0, 0},
        {size, size, 10, 0, 0, -1, 0xFF00FF00u, 0, 0},
        {size, -size, 10, 0, 0, -1, 0xFF00FF00u, 0, 0},
        {-size, -size, 10, 0, 0, -1, 0xFF00FF00u, 0, 0},
    };
    device->DrawTriangleFan(wall, 4);
    QlnMatrix view;
    SetIdentity(view);
    view.m[14] = 10.0f;
    device->SetViewMatrix(view);
    MetaballDrawSurface(scene);
    device->EndScene();
    ASSERT_TRUE(Target().Read());
    Keep("metaball_outside.png");
    for (int32_t offset : {-15, 0, 15}) {
        const QlnRgba pixel = At(320 + offset, 240 + offset);
        EXPECT_FALSE(pixel.r == 0 && pixel.g == 255 && pixel.b == 0) << "the wall shows at offset " << offset;
    }
    EXPECT_EQ(At(320, 170), (QlnRgba{0, 255, 0, 255})) << "the wall around the surface";
    scene->Release();
}

TEST(MetaballLoad, FailsWhereTheDataIsMissing)
{
    // The tests' own directory has no data folder.
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(MetaballLoad(*loader));
    loader->Release();
}

TEST_F(MetaballPartTest, TheBallsRunOnAcrossAReset)
{
    RenderAt(MetaballRender, 50, 10);
    const QlnVector before = MetaballBlob().balls[5];
    MetaballReset();
    Advance(10);
    MetaballRender(Delta());
    // The first frame after the reset places the balls one 10-unit step of phase further on,
    // not back at the phase the program started with.
    const QlnVector after = MetaballBlob().balls[5];
    EXPECT_NE(after.y, before.y);
    for (int i = 1; i < metaball::kBallCount; ++i)
        EXPECT_NE(MetaballBlob().balls[i].y, BallPosition(i, -75).y) << i;
}
