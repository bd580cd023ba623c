#include "parts/twister.h"
#include "parts/twister_tube.h"

#include "generated_part_fixture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace twister;

TEST(TwisterRings, AtTimeZeroDependOnTheRingAlone)
{
    // Worked out by hand: offset 0.45 sin(i / 18) + 0.53 sin(i / 12), radius 0.3 sin(i / 8) +
    // 0.15 sin(i / 3) + 0.8, centre 0.25 sin(0.2 i) + 0.3 sin(i / 6).
    struct Case {
        int ring;
        double offsetU, radius, centreX;
    };
    const Case cases[] = {
        {0, 0, 0.8, 0},
        {1, 0.06910270748829467, 0.8864816245349911, 0.09943617250678981},
        {67, -0.5882230631311962, 1.0098619193361766, -0.11052583780343816},
        {133, -0.1257593845273744, 0.6134397711538047, 0.19627570566216412},
    };
    Rings rings;
    ComputeRings(0, rings);
    for (const Case& c : cases) {
        EXPECT_NEAR(rings.offsetU[c.ring], c.offsetU, 1e-12) << c.ring;
        EXPECT_NEAR(rings.radius[c.ring], c.radius, 1e-12) << c.ring;
        EXPECT_NEAR(rings.centreX[c.ring], c.centreX, 1e-12) << c.ring;
    }
}

TEST(TwisterRings, RippleWithTimeInDoublePrecision)
{
    // Ring 10 at time 100 (l = 1.8); a float computation would be some 1e-8 off.
    Rings rings;
    ComputeRings(100, rings);
    EXPECT_NEAR(rings.offsetU[10], -0.03170987394786434, 1e-12);
    EXPECT_NEAR(rings.radius[10], 0.9697045386730317, 1e-12);
    EXPECT_NEAR(rings.centreX[10], -0.29315329631572906, 1e-12);
}

TEST(TwisterRings, StayWithinTheirAmplitudesAndChangeLittleFromRingToRing)
{
    // The sums of the sines' amplitudes bound each value; the sum of amplitude / period
    // bounds the step from one ring to the next.
    for (float t : {0.0f, 37.5f, 333.0f, 665.0f, 20000.0f}) {
        Rings rings;
        ComputeRings(t, rings);
        for (int i = 0; i < kRingCount; ++i) {
            EXPECT_LE(std::fabs(rings.offsetU[i]), 0.98) << i << " at " << t;
            EXPECT_GE(rings.radius[i], 0.35) << i << " at " << t;
            EXPECT_LE(rings.radius[i], 1.25) << i << " at " << t;
            EXPECT_LE(std::fabs(rings.centreX[i]), 0.55) << i << " at " << t;
            if (i == 0)
                continue;
            EXPECT_LE(std::fabs(rings.offsetU[i] - rings.offsetU[i - 1]), 0.45 / 18 + 0.53 / 12) << i;
            EXPECT_LE(std::fabs(rings.radius[i] - rings.radius[i - 1]), 0.3 / 8 + 0.15 / 3) << i;
            EXPECT_LE(std::fabs(rings.centreX[i] - rings.centreX[i - 1]), 0.25 * 0.2 + 0.3 / 6) << i;
        }
    }
}

TEST(TwisterTube, VerticesAtTimeZeroFollowTheRings)
{
    Rings rings;
    ComputeRings(0, rings);
    const LitVertex first = TubeVertex(rings, 0, 0);
    EXPECT_FLOAT_EQ(first.x, 0.8f);
    EXPECT_FLOAT_EQ(first.y, -3.5f);
    EXPECT_NEAR(first.z, 0, 1e-7);
    EXPECT_FLOAT_EQ(first.u, 0);
    EXPECT_FLOAT_EQ(first.v, 0);
    EXPECT_FLOAT_EQ(first.nz, -1);
    EXPECT_EQ(first.color, 0xFFFFFFFFu);

    const LitVertex top = TubeVertex(rings, 133, 0);
    EXPECT_NEAR(top.y, 4.142537, 1e-5); // (133 x 5.5 / 134 - 2.5) x 1.4
}

TEST(TwisterTube, SegmentsGoRoundTheRingsCentreAtItsRadius)
{
    // Ring 40 made by hand: radius 1, centre 0.25, twist 0.2. It stands at height
    // (40 x 5.5 / 134 - 2.5) x 1.4 = -1.201493, v = 40 x 6 / 134 = 1.791045.
    Rings rings{};
    rings.radius[40] = 1;
    rings.centreX[40] = 0.25;
    rings.offsetU[40] = 0.2;
    struct Case {
        int segment;
        float x, z, u;
    };
    const Case cases[] = {
        {0, 1.25f, 0, 0.2f},           // angle 0
        {9, -0.75f, 0, 1.7f},          // half way round
        {3, 0.75f, 0.866025f, 0.7f},   // 60 degrees
        {15, 0.75f, -0.866025f, 2.7f}, // 300 degrees, mirrors segment 3
    };
    for (const Case& c : cases) {
        const LitVertex v = TubeVertex(rings, 40, c.segment);
        EXPECT_NEAR(v.x, c.x, 1e-6) << c.segment;
        EXPECT_NEAR(v.z, c.z, 1e-6) << c.segment;
        EXPECT_NEAR(v.y, -1.201493, 1e-5) << c.segment;
        EXPECT_NEAR(v.u, c.u, 1e-6) << c.segment;
        EXPECT_NEAR(v.v, 1.791045, 1e-5) << c.segment;
    }
}

TEST(TwisterTube, Segment17ClosesTheTubeOnSegment0)
{
    Rings rings;
    ComputeRings(250, rings);
    for (int i : {0, 50, 133}) {
        const LitVertex closing = TubeVertex(rings, i, 18);
        const LitVertex start = TubeVertex(rings, i, 0);
        EXPECT_NEAR(closing.x, start.x, 1e-6);
        EXPECT_NEAR(closing.z, start.z, 1e-6);
        EXPECT_FLOAT_EQ(closing.y, start.y);
        // The texture runs three turns around: u is 3 further at the closing edge.
        EXPECT_NEAR(std::fabs(closing.u - start.u), 3, 1e-5);
    }
}

TEST(TwisterTube, TakesTheAbsoluteTwistSoNegativeOffsetsMirror)
{
    Rings rings;
    ComputeRings(0, rings);
    rings.offsetU[5] = -0.4;
    EXPECT_FLOAT_EQ(TubeVertex(rings, 5, 0).u, 0.4f);
    EXPECT_NEAR(TubeVertex(rings, 5, 1).u, std::fabs(1.0 / 6 - 0.4), 1e-6);
    EXPECT_NEAR(TubeVertex(rings, 5, 3).u, 0.1, 1e-6);
}

namespace {

class TwisterPartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(TwisterLoad(Loader()));
        TwisterReset();
    }

    // Whether any tube segment at partTime t may cover target pixel (x, y): the pixel lies in the
    // screen box of a segment's four corners as the tube's camera (at z -2 looking at the origin,
    // field of view pi / 2, aspect 0.65) sees them in the letter-boxed view after the roll.
    static bool TubeMayCover(float t, float x, float y)
    {
        Rings rings;
        ComputeRings(t, rings);
        QlnMatrix roll;
        RotationZYX(roll, 0, 0, 0.008f * t);
        for (int i = 0; i + 1 < kRingCount; ++i)
            for (int j = 0; j < kSegmentCount; ++j) {
                float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
                for (const auto& [ring, segment] : {std::pair{i, j}, {i + 1, j}, {i, j + 1}, {i + 1, j + 1}}) {
                    const LitVertex v = TubeVertex(rings, ring, segment);
                    const QlnVector p = TransformPoint({v.x, v.y, v.z}, roll);
                    const float depth = p.z + 2;
                    const float sx = 320 + 320 * (0.65f * p.x / depth), sy = 240 - 208 * (p.y / depth);
                    x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
                }
                if (x >= x0 - 2 && x <= x1 + 2 && y >= y0 - 2 && y <= y1 + 2)
                    return true;
            }
        return false;
    }
};

} // namespace

TEST_F(TwisterPartTest, TheWhiteClearShowsOutsideTheTubeAndTheGrid)
{
    const QlnRgba white{255, 255, 255, 255};
    // Start, middle and end of the part's 665 units; the grid turns within the view's height,
    // so the corners of the view show the clear wherever the tube leaves them.
    for (int partTime : {0, 330, 660}) {
        TwisterReset();
        RenderAt(TwisterRender, partTime, 10);
        int probed = 0;
        for (const auto& [x, y] : {std::pair{4, 36}, {635, 36}, {4, 443}, {635, 443}, {4, 240}, {635, 240}}) {
            if (TubeMayCover(static_cast<float>(partTime), static_cast<float>(x), static_cast<float>(y)))
                continue;
            EXPECT_EQ(At(x, y), white) << x << ", " << y << " at " << partTime;
            ++probed;
        }
        EXPECT_GE(probed, 2) << "corners the tube leaves at " << partTime;
    }
    Keep("twister_660.png");

    // At the start the tube stands upright through the middle: textured and lit, not the clear.
    TwisterReset();
    RenderAt(TwisterRender, 0);
    Keep("twister_start.png");
    ASSERT_TRUE(TubeMayCover(0, 320, 240));
    // The middle of a few rows, as scan lines add white to some of them: the near wall, textured
    // and only a little fogged; neither the clear nor the far inner wall, which is fogged black.
    std::vector<int> column;
    for (int y = 220; y <= 260; ++y)
        column.push_back(At(320, y).r + At(320, y).g + At(320, y).b);
    std::nth_element(column.begin(), column.begin() + column.size() / 2, column.end());
    const int median = column[column.size() / 2];
    EXPECT_LT(median, 3 * 255 - 120);
    EXPECT_GT(median, 150);

    // Beside the tube the grid's tiles face the camera once the load has turned them over.
    int gridPixels = 0, probed = 0;
    for (int y = 96; y < 160; y += 4)
        for (int x = 160; x < 240; x += 4) {
            if (TubeMayCover(0, static_cast<float>(x), static_cast<float>(y)))
                continue;
            ++probed;
            gridPixels += QlnPixelDistance(At(x, y), white) > 60 ? 1 : 0;
        }
    ASSERT_GT(probed, 40);
    EXPECT_GT(gridPixels, probed / 3) << "of " << probed;
}

TEST_F(TwisterPartTest, TheTextureHoldsTheLoadersImageWithoutTakingItsReference)
{
    // The loader keeps its reference and the twister's texture holds one more: the part released
    // no reference to the image, which the loader never handed out.
    const QlnImage* image = Loader().Find("data\\twister_texture.jpg");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->RefCount(), 2);
}

TEST(TwisterLoad, FailsWhereTheSceneIsMissing)
{
    // The tests' own directory has no data folder.
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(TwisterLoad(*loader));
    loader->Release();
}
