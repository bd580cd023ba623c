#include "parts/logo_1.h"

#include "generated_part_fixture.h"

#include <algorithm>

TEST(Logo1Rectangle, StartsAt640By400InsideTheLetterBoxAndGrowsFourToThree)
{
    const Logo1Rectangle start = Logo1RectangleAt(0);
    EXPECT_FLOAT_EQ(start.x1, 0);
    EXPECT_FLOAT_EQ(start.y1, 50);
    EXPECT_FLOAT_EQ(start.x2, 640);
    EXPECT_FLOAT_EQ(start.y2, 450);

    const Logo1Rectangle later = Logo1RectangleAt(100);
    EXPECT_FLOAT_EQ(later.x1, -30);
    EXPECT_FLOAT_EQ(later.x2, 670);
    EXPECT_FLOAT_EQ(later.y1, 27.5f);
    EXPECT_FLOAT_EQ(later.y2, 472.5f);
    // 0.3 to each side against 0.225 up and down: the growth keeps 4 : 3.
    EXPECT_FLOAT_EQ((later.x2 - later.x1 - 640) / (later.y2 - later.y1 - 400), 4.0f / 3.0f);
}

namespace {

class Logo1PartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(Logo1Load(Loader()));
        Logo1Reset();
    }

    // The darkest red + green + blue in column x over rows y1..y2: scan lines only add light, and
    // they leave some rows of any band uncovered.
    int DarkestInColumn(int x, int y1, int y2) const
    {
        int darkest = 3 * 255;
        for (int y = y1; y <= y2; ++y) {
            const QlnRgba p = At(x, y);
            darkest = std::min(darkest, p.r + p.g + p.b);
        }
        return darkest;
    }
};

} // namespace

TEST_F(Logo1PartTest, TheBandAboveThePictureIsBlackAtFirstAndCoveredOnceItHasGrown)
{
    RenderAt(Logo1Render, 0);
    Keep("logo_1_start.png");
    EXPECT_LE(DarkestInColumn(320, 33, 48), 6) << "y 32..50 is cleared black before the picture grows";
    EXPECT_GT(DarkestInColumn(320, 200, 280), 6) << "the picture fills the middle";

    Logo1Reset();
    RenderAt(Logo1Render, 100);
    Keep("logo_1_grown.png");
    // At 100 units the picture starts at y 27.5: the band shows the picture, not black.
    EXPECT_GT(DarkestInColumn(320, 33, 48), 6);
}

TEST(Logo1Load, FailsWhereThePicturesAreMissing)
{
    // The tests' own directory has no data folder.
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(Logo1Load(*loader));
    loader->Release();
}
