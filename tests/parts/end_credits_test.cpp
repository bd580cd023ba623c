#include "parts/end_credits.h"
#include "parts/end_credits_lines.h"
#include "parts/ring_tunnel.h"

#include "generated_part_fixture.h"

#include <cctype>
#include <cstring>
#include <vector>

using namespace end_credits;

TEST(EndCreditsList, HasTheFixedLinesInUpperCaseAndWrapsAfterEntry38)
{
    const struct {
        int entry;
        const char* text;
    } fixed[] = {{0, "THE END"},
                 {1, " "},
                 {2, "CODE AND DESIGN BY"},
                 {5, "GRAPHICS BY"},
                 {8, "MUSIC BY"},
                 {11, "MESSAGE TO ALL PEOPLE"},
                 {13, "KEEP ON BOOZING"},
                 {15, "CONTACT US AT"},
                 {19, "HELLO TO"},
                 {28, " "},
                 {38, " "}};
    for (const auto& line : fixed)
        EXPECT_STREQ(CreditText(line.entry), line.text) << line.entry;
    for (int entry = 0; entry < kCreditCount; ++entry) {
        const char* text = CreditText(entry);
        ASSERT_GT(std::strlen(text), 0u);
        for (const char* c = text; *c != 0; ++c)
            EXPECT_FALSE(std::islower(static_cast<unsigned char>(*c))) << text;
    }
    for (int entry : {3, 6, 9, 12, 16, 17, 20, 27})
        EXPECT_STRNE(CreditText(entry), " ") << "entry " << entry << " is a name or contact line";

    CreditWindow window;
    window.nextLine = 37;
    EXPECT_EQ(NextCreditLine(window), CreditText(37));
    EXPECT_EQ(NextCreditLine(window), CreditText(38));
    EXPECT_EQ(NextCreditLine(window), CreditText(0));
    EXPECT_EQ(window.nextLine, 1);
}

TEST(EndCreditsWindow, AfterResetHoldsEntries0To38ThenEntries0And1)
{
    CreditWindow window;
    window.nextLine = 17;
    ResetCreditWindow(window);
    for (int i = 0; i < kWindowLines; ++i) {
        EXPECT_EQ(window.lines[i].text, CreditText(i % kCreditCount)) << i;
        EXPECT_FLOAT_EQ(window.lines[i].y, 260 + 16.0f * i);
        EXPECT_FLOAT_EQ(window.lines[i].z, 32);
        EXPECT_FLOAT_EQ(window.lines[i].phase, 0.2f * i);
    }
    EXPECT_EQ(window.nextLine, 2) << "the first line recycled shows entry 2";
}

TEST(EndCreditsWindow, SwaysFromThePhaseBeforeTheStepAndSpacesByTheNewOne)
{
    // Phase 0.5 before a step of 2 units, 0.56 after it: sin 0.5 = 0.479426, cos 0.56 = 0.847255.
    CreditLine line{0, 100, 32, "X", 0.5f};
    const CreditLineDraw draw = StepCreditLine(line, 2);
    EXPECT_FLOAT_EQ(draw.position.y, 100);
    EXPECT_NEAR(draw.position.z, 103.34162, 1e-4); // 88 + 32 sin 0.5
    EXPECT_NEAR(draw.brightness, 0.847943, 1e-6);  // 0.8 + 0.1 sin 0.5
    EXPECT_FLOAT_EQ(line.phase, 0.56f);
    EXPECT_NEAR(draw.spacing, 10.16706, 1e-4); // 12 cos 0.56
    EXPECT_FLOAT_EQ(line.y, 98.8f);
}

TEST(EndCreditsWindow, RecyclesFirstNear977UnitsThenAboutEvery26Point7)
{
    CreditWindow window;
    ResetCreditWindow(window);
    std::vector<int> recycledAt;
    for (int unit = 1; unit <= 1100; ++unit) {
        for (CreditLine& line : window.lines)
            StepCreditLine(line, 1);
        if (RecycleCreditLine(window))
            recycledAt.push_back(unit);
    }
    ASSERT_GE(recycledAt.size(), 4u);
    // (260 + 326) / 0.6 = 976.7: the first line passes -326 in the step to unit 977.
    EXPECT_EQ(recycledAt[0], 977);
    for (size_t n = 1; n < recycledAt.size(); ++n)
        EXPECT_NEAR(recycledAt[n] - recycledAt[n - 1], 26.7, 1.0) << n;
    EXPECT_EQ(window.lines[kWindowLines - 1 - (recycledAt.size() - 1)].text, CreditText(2));
    // The new last line continues 16 above the old one, its phase 0.2 on.
    const CreditLine& last = window.lines[kWindowLines - 1];
    const CreditLine& before = window.lines[kWindowLines - 2];
    EXPECT_NEAR(last.y - before.y, 16, 1e-3);
    EXPECT_NEAR(last.phase - before.phase, 0.2, 1e-4);
}

TEST(EndCreditsWindow, ReplacesAtMostOneLinePerFrame)
{
    CreditWindow window;
    ResetCreditWindow(window);
    for (CreditLine& line : window.lines)
        line.y -= 2000; // every line far below the window
    EXPECT_TRUE(RecycleCreditLine(window));
    EXPECT_EQ(window.lines[0].text, CreditText(1));
    EXPECT_TRUE(RecycleCreditLine(window)); // the next frame takes the next one
    EXPECT_EQ(window.lines[0].text, CreditText(2));
}

TEST(EndCreditsTunnel, AQuadJoinsTwoRingPointsAcrossOneDepthBand)
{
    // Phase 1.3: v runs from s - 0.2 to s + 0.2 around s = 0.26, and the ring points of b = 10
    // and b = 12, worked out by hand from the ring's radius 40 (1 + 0.2 cos 4a cos k(3b - 40a) +
    // 0.2 sin 5a cos k(2b - 60a)) at angles 36 and 43.2 degrees, are these.
    const float a = 1.3f;
    const float expectedV[5] = {0.06f, 0.16f, 0.26f, 0.36f, 0.46f};
    const float depths[5] = {-700, -200, 0, 200, 700};
    const QlnVector p{31.70859f, 23.03764f, 0};
    const QlnVector q{29.40749f, 27.61547f, 0};
    for (int band = 0; band < ring_tunnel::kBands; ++band) {
        LitVertex quad[4];
        ring_tunnel::Quad(a, 10, band, ring_tunnel::QuadStart::P, quad);
        EXPECT_NEAR(quad[0].x, p.x, 1e-3);
        EXPECT_NEAR(quad[1].y, q.y, 1e-3);
        EXPECT_NEAR(quad[2].x, q.x, 1e-3);
        EXPECT_NEAR(quad[3].y, p.y, 1e-3);
        EXPECT_FLOAT_EQ(quad[0].z, depths[band]);
        EXPECT_FLOAT_EQ(quad[1].z, depths[band]);
        EXPECT_FLOAT_EQ(quad[2].z, depths[band + 1]);
        EXPECT_FLOAT_EQ(quad[3].z, depths[band + 1]);
        EXPECT_FLOAT_EQ(quad[0].u, 0.1f);
        EXPECT_FLOAT_EQ(quad[1].u, 0.12f);
        EXPECT_NEAR(quad[0].v, expectedV[band], 1e-6f);
        EXPECT_NEAR(quad[3].v, expectedV[band + 1], 1e-6f);
        EXPECT_EQ(quad[2].color, 0xFFFFFFFFu);
    }
    // The last segment ends where the first begins: b = 100 is a whole turn.
    LitVertex first[4], last[4];
    ring_tunnel::Quad(a, 0, 0, ring_tunnel::QuadStart::P, first);
    ring_tunnel::Quad(a, 98, 0, ring_tunnel::QuadStart::P, last);
    // (its wobble constant is 0.06284, a shade over 2 pi / 100, so the radius differs a little)
    EXPECT_NEAR(last[1].x, first[0].x, 0.1f);
    EXPECT_NEAR(last[1].y, first[0].y, 0.1f);
}

namespace {

// Black pictures for the background, the tunnel and the scan lines leave only the credits.
class EndCreditsPartTest : public GeneratedPartTest {
protected:
    void PreparePictures() override
    {
        for (const char* name : {"data\\end_back.jpg", "data\\end_texture.jpg", "data\\fx_line.jpg"})
            AddSolidPicture(name, 0xFF000000u);
    }

    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(EndCreditsLoad(Loader()));
        EndCreditsReset();
    }

    // Lit pixels of a block of the view.
    int TextPixels(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QlnRgba p = At(x, y);
                count += p.r + p.g + p.b > 90 ? 1 : 0;
            }
        return count;
    }
};

} // namespace

TEST_F(EndCreditsPartTest, TheCreditsScrollUpThroughTheMiddleCentredOnIt)
{
    // At first the window's lines start at the bottom edge of the view and run on below it.
    RenderAt(EndCreditsRender, 0);
    Keep("end_credits_first.png");
    EXPECT_EQ(TextPixels(40, 60, 600, 380), 0);
    EXPECT_GT(TextPixels(200, 420, 440, 448), 0) << "the first line shows at the bottom edge";

    // 260 / 0.6 units later the first line is at y 0, the middle of the view, with the lines
    // after it below.
    EndCreditsReset();
    RenderAt(EndCreditsRender, 433);
    Keep("end_credits_middle.png");
    const int middle = TextPixels(200, 200, 440, 280);
    EXPECT_GT(middle, 500);
    // Centred: about as much text left of the middle as right of it.
    const int left = TextPixels(0, 200, 320, 448), right = TextPixels(320, 200, 640, 448);
    EXPECT_NEAR(left, right, (left + right) / 4);
    EXPECT_EQ(TextPixels(40, 40, 600, 150), 0) << "nothing above the first line";
}
