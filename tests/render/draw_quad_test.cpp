#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/image_test_fixture.h"

namespace {

// A 2 x 1 texture, left and right texel, stretched over a 200 x 100 quad at (100, 100).
constexpr uint32_t kLeft = 0xFFC8A028;  // (200, 160, 40)
constexpr uint32_t kRight = 0xFF2850F0; // (40, 80, 240)
constexpr float kX1 = 100, kY1 = 100, kX2 = 300, kY2 = 200;
// Pixel 180 lies at u = 0.4: inside the left texel, 0.3 of the way to the right texel's centre.
constexpr int kProbeX = 180, kProbeY = 150;
constexpr float kRightWeight = 0.3f;

const QlnColor kBackground{0.25f, 0.25f, 0.25f, 1};                    // (63, 63, 63) in the target
const QlnColor kTint{/*b*/ 1.0f, /*g*/ 0.5f, /*r*/ 1.0f, /*a*/ 0.25f}; // packs to 63, 255, 127, 255

int Sampled(int left, int right, bool bilinear)
{
    return bilinear ? int(std::lround(left * (1 - kRightWeight) + right * kRightWeight)) : left;
}

// What the quad leaves at the probe for one channel: texture x tint, blended as the flags say.
int Expected(int left, int right, int tint, int alpha, int background, int flags)
{
    const int source = Sampled(left, right, flags & kQuadBilinear) * tint / 255;
    if (flags & kQuadAlphaBlend)
        return (source * alpha + background * (255 - alpha)) / 255;
    if (flags & kQuadAdditive) // source x source colour + destination
        return std::min(255, source * source / 255 + background);
    return source;
}

// Run at the show's own size and at twice that, since quads are rasterised at the real resolution.
class DrawQuadTest : public OffscreenImageTest, public testing::WithParamInterface<int32_t> {
protected:
    int32_t Scale() const override { return GetParam(); }
    void SetUp() override
    {
        OffscreenImageTest::SetUp();
        Fill(image_, 2, 1, {kLeft, kRight});
    }
    QlnImage image_;
};

TEST_P(DrawQuadTest, EachFlagValueBlendsAndFiltersAsItSays)
{
    const Rgb left = RgbOf(kLeft), right = RgbOf(kRight), background{63, 63, 63};
    const Rgb tint{255, 127, 255};
    const int alpha = 63;
    for (int flags : {0, 1, 3, 4, 6, 5}) {
        SCOPED_TRACE(testing::Message() << "flags " << flags);
        ClearTo(kBackground);
        image_.DrawQuad(kX1, kY1, kX2, kY2, 0, 0, 1, 1, &kTint, flags);
        ReadFrame();
        const Rgb expected{Expected(left.r, right.r, tint.r, alpha, background.r, flags),
                           Expected(left.g, right.g, tint.g, alpha, background.g, flags),
                           Expected(left.b, right.b, tint.b, alpha, background.b, flags)};
        EXPECT_RGB_NEAR(Pixel(kProbeX, kProbeY), expected, 3);
        EXPECT_RGB_NEAR(Pixel(kX1 - 5, kProbeY), background, 1);
    }
}

TEST_P(DrawQuadTest, NullColourDrawsTheTextureUnmodulated)
{
    ClearTo(kBackground);
    image_.DrawQuad(kX1, kY1, kX2, kY2, 0, 0, 1, 1, nullptr, 0);
    ReadFrame();
    EXPECT_RGB_NEAR(Pixel(kProbeX, kProbeY), RgbOf(kLeft), 0);
    EXPECT_RGB_NEAR(Pixel(220, kProbeY), RgbOf(kRight), 0);
}

// The fades of the show depend on this: a picture has no alpha of its own, so the quad's alpha
// is the colour's alone, even when the texture's words carry 0 in their top byte.
TEST_P(DrawQuadTest, AlphaComesFromTheColourNotThePicture)
{
    QlnImage image;
    Fill(image, 1, 1, {0x00FFFFFFu});
    const QlnColor opaque{1, 1, 1, 1}, clear{1, 1, 1, 0};
    ClearTo(kBackground);
    image.DrawQuad(kX1, kY1, kX2, kY2, 0, 0, 1, 1, &opaque, kQuadAlphaBlend);
    image.DrawQuad(400, kY1, 500, kY2, 0, 0, 1, 1, &clear, kQuadAlphaBlend);
    ReadFrame();
    EXPECT_RGB_NEAR(Pixel(kProbeX, kProbeY), (Rgb{255, 255, 255}), 0);
    EXPECT_RGB_NEAR(Pixel(450, kProbeY), (Rgb{63, 63, 63}), 0);
}

// Corner (x1, y1) takes (tu1, tv1) and so on round the quad; v = 0 is the picture's top row.
TEST_P(DrawQuadTest, QuadCornersTakeTheirTextureCoordinates)
{
    constexpr uint32_t kTopLeft = 0xFFFF0000, kTopRight = 0xFF00FF00, kBottomLeft = 0xFF0000FF,
                       kBottomRight = 0xFFFFFF00;
    QlnImage image;
    Fill(image, 2, 2, {kTopLeft, kTopRight, kBottomLeft, kBottomRight});
    struct Case {
        float tu1, tv1, tu2, tv2;
        uint32_t topLeft, bottomRight;
    };
    for (Case c : {Case{0, 0, 1, 1, kTopLeft, kBottomRight}, Case{1, 0, 0, 1, kTopRight, kBottomLeft},
                   Case{0, 1, 1, 0, kBottomLeft, kTopRight}}) {
        SCOPED_TRACE(testing::Message() << "tu1 " << c.tu1 << " tv1 " << c.tv1);
        ClearTo(kBackground);
        image.DrawQuad(100, 100, 300, 300, c.tu1, c.tv1, c.tu2, c.tv2, nullptr, 0);
        ReadFrame();
        EXPECT_RGB_NEAR(Pixel(150, 150), RgbOf(c.topLeft), 0);
        EXPECT_RGB_NEAR(Pixel(250, 250), RgbOf(c.bottomRight), 0);
    }
}

TEST_P(DrawQuadTest, LeavesTheCallersStateAsItWas)
{
    const int32_t depth = device()->StateDepth();
    ClearTo(kBackground);
    image_.DrawQuad(kX1, kY1, kX2, kY2, 0, 0, 1, 1, &kTint, kQuadAlphaBlend | kQuadBilinear);
    EXPECT_EQ(device()->StateDepth(), depth);

    // Blending is off again and no texture is bound: a fan with alpha 0 is drawn opaque in its
    // own colour.
    QlnScreenVertex fan[4];
    const float corners[4][2] = {{400, 300}, {500, 300}, {500, 400}, {400, 400}};
    for (int i = 0; i < 4; ++i) {
        fan[i].x = corners[i][0];
        fan[i].y = corners[i][1];
        fan[i].color = 0x0000FF00u;
    }
    device()->BeginScene();
    device()->DrawScreenFan(fan, 4);
    device()->EndScene();
    ReadFrame();
    EXPECT_RGB_NEAR(Pixel(450, 350), (Rgb{0, 255, 0}), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, DrawQuadTest, testing::Values(1, 2));

} // namespace
