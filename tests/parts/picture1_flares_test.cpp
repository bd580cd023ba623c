#include "parts/picture1_flares.h"

#include "generated_part_fixture.h"

#include <cmath>
#include <vector>

using namespace picture1_flares;

TEST(Picture1Flares, EveryFlareFrom50OnIn51IsLarge)
{
    float sizes[kFlareCount];
    FlareSizes(sizes);
    std::vector<int> large;
    for (int k = 0; k < kFlareCount; ++k) {
        if (sizes[k] == kLargeSize)
            large.push_back(k);
        else
            ASSERT_EQ(sizes[k], kSmallSize) << k;
    }
    ASSERT_EQ(large.size(), 13u);
    for (size_t n = 0; n < large.size(); ++n)
        EXPECT_EQ(large[n], 50 + 51 * static_cast<int>(n));
    EXPECT_EQ(large.back(), 662);
}

TEST(Picture1Flares, APositionFollowsFromTheIndexAndTheTimeAlone)
{
    const QlnVector start = FlarePosition(0, 0);
    EXPECT_FLOAT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(start.y, 2.5f);
    EXPECT_NEAR(start.z, -1.282617, 1e-5); // 3.5 cos 1.946

    // Flare 3 at time 40, worked out by hand: 2 sin 2.784, 2.5 cos 1.224, 3.5 cos 6.37.
    const QlnVector p = FlarePosition(3, 40);
    EXPECT_NEAR(p.x, 0.700040, 1e-5);
    EXPECT_NEAR(p.y, 0.849717, 1e-5);
    EXPECT_NEAR(p.z, 3.486819, 1e-5);
    // Asked again, or after other flares and times, the same answer: nothing is carried over.
    FlarePosition(4, 1000);
    const QlnVector again = FlarePosition(3, 40);
    EXPECT_EQ(again.x, p.x);
    EXPECT_EQ(again.y, p.y);
    EXPECT_EQ(again.z, p.z);
}

namespace {

class Picture1FlaresPartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(Picture1FlaresLoad(Loader()));
        Picture1FlaresReset();
    }

    // Where the camera (at z -5, looking at the origin, 60 degrees, aspect 0.75) shows a point at
    // partTime 0, when it is not rolled: target pixels inside the letter-boxed view.
    static bool ScreenPoint(const QlnVector& p, float& x, float& y)
    {
        const float depth = p.z + 5;
        if (depth < 1)
            return false;
        const float h = 1 / std::tan(3.14159265f / 6);
        x = 320 + 320 * (p.x * h * 0.75f / depth);
        y = 240 - 208 * (p.y * h / depth);
        return x > 20 && x < 620 && y > 52 && y < 428;
    }
};

} // namespace

TEST_F(Picture1FlaresPartTest, ALargeFlareBrightensThePictureWhereItSits)
{
    RenderAt(Picture1FlaresRender, 0);
    Keep("picture1_flares_start.png");
    std::vector<QlnRgba> withFlares;
    std::vector<std::pair<int, int>> centres;
    for (int k = 50; k < kFlareCount; k += 51) {
        float x = 0, y = 0;
        if (ScreenPoint(FlarePosition(k, 0), x, y)) {
            centres.emplace_back(static_cast<int>(x), static_cast<int>(y));
            withFlares.push_back(At(static_cast<int>(x), static_cast<int>(y)));
        }
    }
    ASSERT_GE(centres.size(), 3u) << "large flares in view at partTime 0";

    // The same spots of the picture alone.
    QlnDevice* device = Target().Device();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);
    Loader().Load("data\\picture1_pic.jpg")->DrawQuad(0, 0, 640, 480, 0, 0, 1, 1, nullptr, kQuadBilinear);
    ASSERT_TRUE(Target().Read());
    for (size_t n = 0; n < centres.size(); ++n) {
        const QlnRgba picture = At(centres[n].first, centres[n].second);
        const QlnRgba flare = withFlares[n];
        // A flare's glowing heart at grey 0.8 adds well over 100 levels to the picture.
        EXPECT_GT(flare.r + flare.g + flare.b, picture.r + picture.g + picture.b + 300)
            << "large flare at " << centres[n].first << ", " << centres[n].second;
    }
}
