#include "parts/octopussy.h"
#include "parts/octopussy_motion.h"

#include "engine/mesh.h"
#include "engine/scene.h"

#include "generated_part_fixture.h"

#include <cmath>

using namespace octopussy;

TEST(OctopussyMotion, TentaclesStepFromPointThreeToAlmostFiveAlongTheNormal)
{
    const QlnVector p{1, 2, 3};
    const QlnVector n{0, 0.6f, -0.8f};
    const QlnVector newest = TentaclePoint(p, n, 0);
    EXPECT_FLOAT_EQ(newest.x, 1);
    EXPECT_FLOAT_EQ(newest.y, 2 - 0.3f * 0.6f);
    EXPECT_FLOAT_EQ(newest.z, 3 + 0.3f * 0.8f);
    const QlnVector oldest = TentaclePoint(p, n, kHistoryLength - 1);
    EXPECT_NEAR(oldest.y, 2 - 4.955 * 0.6, 1e-5);
    EXPECT_NEAR(oldest.z, 3 + 4.955 * 0.8, 1e-5);
    // Evenly spaced, 0.095 apart.
    const QlnVector second = TentaclePoint(p, n, 1);
    EXPECT_NEAR(second.y - newest.y, -0.095 * 0.6, 1e-6);
}

TEST(OctopussyMotion, TheBallDropsTwentyUnitsInFiveHundredTimerUnits)
{
    float height = kDropHeight;
    for (int unit = 0; unit < 499; ++unit)
        height = DropAfter(height, 1);
    EXPECT_NEAR(height, 0.04f, 1e-3);
    EXPECT_EQ(DropAfter(height, 1), 0);
    EXPECT_EQ(DropAfter(0.01f, 7), 0);
    const QlnVector start = BallPath(0);
    EXPECT_FLOAT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(start.y, 2.4f);
    EXPECT_FLOAT_EQ(start.z, 30.5f);
}

namespace {

class OctopussyPartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(OctopussyLoad(Loader()));
        OctopussyReset();
    }

    // Renders frames one unit apart; how many of them drew tentacles.
    int FramesDrawingTentacles(int frames)
    {
        int drawing = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Advance(1);
            OctopussyRender(Delta());
            drawing += OctopussyBillboardsDrawn() > 0 ? 1 : 0;
        }
        return drawing;
    }
};

} // namespace

TEST_F(OctopussyPartTest, TentaclesGrowOnlyAfterTheFirst51FramesOfARun)
{
    for (int run = 0; run < 2; ++run) {
        OctopussyReset();
        EXPECT_EQ(FramesDrawingTentacles(51), 0) << "run " << run;
        Advance(1);
        OctopussyRender(Delta());
        EXPECT_EQ(OctopussyBillboardsDrawn(), kTrailCount * kHistoryLength) << "run " << run;
    }
}

TEST_F(OctopussyPartTest, ABallWithFewerPointsSkipsTheTentaclesItCannotRoot)
{
    QlnMesh* ball = OctopussyBallScene()->Mesh(0);
    ASSERT_GE(ball->VertexCount(), 127);
    // Points 0..99 remain: the tentacles of points 0, 2, ..., 98.
    ASSERT_TRUE(ball->AllocateVertices(100));
    ASSERT_TRUE(ball->AllocateFaces(0) || ball->FaceCount() == 0);
    FramesDrawingTentacles(52);
    EXPECT_EQ(OctopussyBillboardsDrawn(), 50 * kHistoryLength);
}

TEST_F(OctopussyPartTest, TheBallFallsIntoViewWithItsTentacles)
{
    // At the start the ball is 20 units above its path, outside the view: the spheres alone.
    RenderAt(OctopussyRender, 0);
    Keep("octopussy_start.png");
    // By now the ball sits on its path. The ball camera: zoom 4 (field of view pi / 4), aspect
    // 0.65, in the 640 x 416 view.
    const QlnVector at = BallPath(650);
    const float focal = 1 / std::tan(3.14159265f / 8);
    const int x = static_cast<int>(320 + 320 * 0.65f * focal * at.x / at.z);
    const int y = static_cast<int>(240 - 208 * focal * at.y / at.z);
    // In frames 50 units apart the run is still within its first 51 frames: the chrome ball
    // alone, without tentacles.
    OctopussyReset();
    RenderAt(OctopussyRender, 650, 50);
    Keep("octopussy_650_ball.png");
    EXPECT_EQ(OctopussyBillboardsDrawn(), 0);
    const QlnRgba ball = At(x, y);
    EXPECT_GT(ball.r + ball.g + ball.b, 100) << x << ", " << y;
    // With frames 5 units apart the tentacles have grown around it.
    OctopussyReset();
    RenderAt(OctopussyRender, 650, 5);
    Keep("octopussy_650.png");
    EXPECT_EQ(OctopussyBillboardsDrawn(), kTrailCount * kHistoryLength);
    const QlnRgba trailed = At(x, y);
    EXPECT_GE(trailed.r + trailed.g + trailed.b, ball.r + ball.g + ball.b) << "the trails add light";
}

TEST(OctopussyLoad, FailsWhereTheDataIsMissing)
{
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(OctopussyLoad(*loader));
    loader->Release();
}
