#include "parts/lightball.h"
#include "parts/lightball_capsule.h"

#include "generated_part_fixture.h"

#include <cmath>

using namespace lightball;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

float DistanceFromCentre(const LitVertex& vertex, const TexCentre& centre)
{
    return std::hypot(vertex.u - centre.u, vertex.v - centre.v);
}

} // namespace

TEST(LightballTexCoord, MapsTheAxisToTheCentreAndUnitDirectionsToARingOfRadiusAQuarter)
{
    const TexCentre centre{0.3f, 0.6f};
    float u = 0, v = 0;
    TexCoord(0, 0, centre, u, v);
    EXPECT_FLOAT_EQ(u, 0.3f);
    EXPECT_FLOAT_EQ(v, 0.6f);
    TexCoord(1, 0, centre, u, v);
    EXPECT_FLOAT_EQ(u, 0.55f);
    EXPECT_FLOAT_EQ(v, 0.6f);
    TexCoord(0, -1, centre, u, v);
    EXPECT_FLOAT_EQ(u, 0.3f);
    EXPECT_FLOAT_EQ(v, 0.35f);
    // k = 1 / (3 * 2 + 1) for a direction of length 2.
    TexCoord(2, 0, centre, u, v);
    EXPECT_FLOAT_EQ(u, 0.3f + 2.0f / 7.0f);
}

TEST(LightballTexCentre, StaysWithin5And95Hundredths)
{
    for (float a = -400; a <= 400; a += 0.05f) {
        const TexCentre centre = TexCentreAt(a);
        ASSERT_GE(centre.u, 0.05f - 1e-6f) << a;
        ASSERT_LE(centre.u, 0.95f + 1e-6f) << a;
        ASSERT_GE(centre.v, 0.05f - 1e-6f) << a;
        ASSERT_LE(centre.v, 0.95f + 1e-6f) << a;
    }
    EXPECT_FLOAT_EQ(TexCentreAt(0).u, 0.95f);
    EXPECT_FLOAT_EQ(TexCentreAt(0).v, 0.5f);
}

TEST(LightballCapsule, ConesEndInApexesAtTheCentreOfTheTexture)
{
    const TexCentre centre{0.4f, 0.7f};
    LitVertex near[3], far[3];
    NearCapTriangle(0, centre, kWhite, near);
    FarCapTriangle(0, centre, kWhite, far);
    EXPECT_FLOAT_EQ(near[2].z, -8.7f);
    EXPECT_FLOAT_EQ(far[2].z, 8.7f);
    for (const LitVertex* apex : {&near[2], &far[2]}) {
        EXPECT_FLOAT_EQ(apex->x, 0);
        EXPECT_FLOAT_EQ(apex->y, 0);
        EXPECT_FLOAT_EQ(apex->u, 0.4f);
        EXPECT_FLOAT_EQ(apex->v, 0.7f);
    }
    // The near cone runs from rim i + 1 to rim i, the far one from i to i + 1.
    EXPECT_NEAR(near[0].x, 0.5f * std::cos(3.14159265f / 32), 1e-6f);
    EXPECT_NEAR(near[1].x, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(near[0].z, -6);
    EXPECT_NEAR(far[0].x, 0.5f, 1e-6f);
    EXPECT_NEAR(far[1].y, 0.5f * std::sin(3.14159265f / 32), 1e-6f);
    EXPECT_FLOAT_EQ(far[0].z, 6);
}

TEST(LightballCapsule, RimVerticesLieOnRadiusHalfWithTexturesOnTheQuarterRing)
{
    const TexCentre centre{0.5f, 0.5f};
    for (int32_t j = 0; j < kSegments; ++j) {
        LitVertex wall[4];
        WallQuad(j, centre, kWhite, wall);
        for (const LitVertex& vertex : wall) {
            ASSERT_NEAR(std::hypot(vertex.x, vertex.y), 0.5f, 1e-6f);
            ASSERT_NEAR(DistanceFromCentre(vertex, centre), 0.25f, 1e-6f);
            ASSERT_FLOAT_EQ(vertex.nz, -1);
            ASSERT_EQ(vertex.color, kWhite);
        }
        // Both rims of a segment share their coordinates: the texture does not change along z.
        EXPECT_FLOAT_EQ(wall[0].z, -6);
        EXPECT_FLOAT_EQ(wall[3].z, 6);
        EXPECT_FLOAT_EQ(wall[0].u, wall[3].u);
        EXPECT_FLOAT_EQ(wall[1].v, wall[2].v);
    }
    // The last segment closes the tube on the first rim vertex.
    LitVertex first[4], last[4];
    WallQuad(0, centre, kWhite, first);
    WallQuad(kSegments - 1, centre, kWhite, last);
    EXPECT_NEAR(last[1].x, first[0].x, 1e-6f);
    EXPECT_NEAR(last[1].y, first[0].y, 1e-6f);
}

namespace {

class LightballPartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        // A white light texture shows where the capsule is drawn: everywhere it covers.
        AddSolidPicture("data\\lightball_texture.jpg", 0xFFFFFFFFu);
        ASSERT_TRUE(LightballLoad(Loader()));
        LightballReset();
    }
};

} // namespace

TEST_F(LightballPartTest, TheWallSurroundsTheCameraSoTheWholeViewIsLit)
{
    // Start, middle and end of the part's 650 units, the capsule swinging by up to 3 along z.
    for (int partTime : {0, 320, 640}) {
        LightballReset();
        RenderAt(LightballRender, partTime, 10);
        for (int y = 33; y < 448; y += 8)
            for (int x = 1; x < 640; x += 8)
                ASSERT_EQ(At(x, y), (QlnRgba{255, 255, 255, 255})) << x << ", " << y << " at " << partTime;
        EXPECT_EQ(At(320, 10), (QlnRgba{0, 0, 0, 255})) << "the letter-box band stays black";
    }
}
