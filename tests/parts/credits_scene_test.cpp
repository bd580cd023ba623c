#include "parts/credits_scene.h"
#include "parts/ring_tunnel.h"

#include "generated_part_fixture.h"
#include "overlay/ring_point.h"

#include <cmath>

TEST(CreditsTunnels, SwayByTheirOffsetsFromTheStart)
{
    EXPECT_NEAR(credits_scene::TunnelSway(0, credits_scene::kFirstSwayOffset), 0.763f, 5e-4);
    EXPECT_NEAR(credits_scene::TunnelSway(0, credits_scene::kSecondSwayOffset), 0.2015f, 5e-4);
    // Each swings through +-4 radians: a quarter period of 0.003 t after the start.
    EXPECT_NEAR(credits_scene::TunnelSway(523.6f - 64, 64), 4, 1e-3);
}

TEST(CreditsFade, EndsAfterTwoHundredUnitsAndNeverGoesBelowZero)
{
    float opacity = 1;
    for (int frame = 0; frame < 39; ++frame)
        opacity = credits_scene::NextFadeOpacity(opacity, 5);
    EXPECT_NEAR(opacity, 0.025f, 1e-5); // 195 units
    // 200 units: the steps of 0.025 leave a float residue far below what a pixel can show; the
    // next frame takes it to exactly 0, and no fade is drawn any more.
    opacity = credits_scene::NextFadeOpacity(opacity, 5);
    EXPECT_LT(opacity, 1e-5f);
    EXPECT_EQ(credits_scene::NextFadeOpacity(opacity, 5), 0);
    EXPECT_EQ(credits_scene::NextFadeOpacity(0.01f, 7), 0);
}

TEST(LightTunnel, BandsRunAlongTheTunnelWithTheTextureSlidingByPhase)
{
    const float a = 0.5f;
    const QlnVector p = RingPoint(a, 10), q = RingPoint(a, 12);
    LitVertex quad[4];
    // The first band lists Q before P; its texture starts 0.2 before 0.2 a.
    ring_tunnel::Quad(a, 10, 0, ring_tunnel::QuadStart::Q, quad);
    EXPECT_FLOAT_EQ(quad[0].x, q.x);
    EXPECT_FLOAT_EQ(quad[1].x, p.x);
    EXPECT_FLOAT_EQ(quad[2].y, p.y);
    EXPECT_FLOAT_EQ(quad[3].y, q.y);
    EXPECT_FLOAT_EQ(quad[0].z, -700);
    EXPECT_FLOAT_EQ(quad[2].z, -200);
    EXPECT_FLOAT_EQ(quad[0].u, 0.12f);
    EXPECT_FLOAT_EQ(quad[1].u, 0.1f);
    EXPECT_FLOAT_EQ(quad[0].v, 0.1f - 0.2f);
    EXPECT_FLOAT_EQ(quad[2].v, 0.1f - 0.1f);
    // The others list P first; the last ends at z 700, 0.2 past 0.2 a.
    ring_tunnel::Quad(a, 10, 3, ring_tunnel::QuadStart::Q, quad);
    EXPECT_FLOAT_EQ(quad[0].x, p.x);
    EXPECT_FLOAT_EQ(quad[1].x, q.x);
    EXPECT_FLOAT_EQ(quad[0].z, 200);
    EXPECT_FLOAT_EQ(quad[3].z, 700);
    EXPECT_FLOAT_EQ(quad[3].v, 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(quad[0].u, 0.1f);
    for (const LitVertex& vertex : quad) {
        EXPECT_EQ(vertex.color, 0xFFFFFFFFu);
        EXPECT_EQ(vertex.nz, -1);
    }
}

namespace {

class CreditsPartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(CreditsLoad(Loader()));
        CreditsReset();
    }

    // Fills the view with a colour no frame of the part has, then draws the frame at partTime
    // as RenderAt does: the part clears only the depth buffer, so the colour shows wherever its
    // scene leaves a pixel undrawn.
    void RenderOverMarker(int partTime)
    {
        const QlnColor marker{1, 0, 1, 1}; // magenta
        for (int clock = 0; clock < partTime; clock += 10) {
            Advance(10);
            CreditsRender(Delta());
        }
        Target()->Clear(kClearTarget, &marker);
        Advance(10);
        CreditsRender(Delta());
        ASSERT_TRUE(Target().Read());
    }
};

} // namespace

TEST_F(CreditsPartTest, OpensBlackAndFadesIn)
{
    RenderAt(CreditsRender, 0);
    Keep("credits_start.png");
    for (const auto& [x, y] : {std::pair{320, 240}, {100, 100}, {540, 400}})
        EXPECT_LE(At(x, y).r + At(x, y).g + At(x, y).b, 3 * 6) << x << ", " << y;
    CreditsReset();
    RenderAt(CreditsRender, 250, 10);
    int lit = 0;
    for (int y = 40; y < 440; y += 20)
        for (int x = 0; x < 640; x += 20)
            lit += At(x, y).r + At(x, y).g + At(x, y).b > 30 ? 1 : 0;
    EXPECT_GT(lit, 20 * 32 * 9 / 10);
}

TEST_F(CreditsPartTest, TheSceneCoversTheWholeViewFromStartToEnd)
{
    // Start, middle and end of the slot's 1675 units.
    for (int partTime : {250, 840, 1660}) {
        CreditsReset();
        RenderOverMarker(partTime);
        int marked = 0;
        for (int y = 33; y < 448; y += 5)
            for (int x = 0; x < 640; x += 5) {
                const QlnRgba pixel = At(x, y);
                marked += pixel.r > 200 && pixel.g < 40 && pixel.b > 200 ? 1 : 0;
            }
        EXPECT_EQ(marked, 0) << "at " << partTime;
        // The letter-box bands stay black.
        EXPECT_EQ(At(320, 10), (QlnRgba{0, 0, 0, 255})) << "at " << partTime;
    }
    Keep("credits_end.png");
}

TEST(CreditsLoad, FailsWhereTheSceneIsMissing)
{
    // The tests' own directory has no data folder.
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(CreditsLoad(*loader));
    loader->Release();
}
