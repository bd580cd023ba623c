// The pictures the data tool wrote into the show directory, read back with the show's reader.
#include "show_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct PictureSize {
    const char* name;
    int width;
    int height;
};

const PictureSize kPictures[] = {
    {"loading.jpg", 256, 256},
    {"fx_line.jpg", 256, 256},
    {"fx_white.jpg", 256, 256},
    {"font.jpg", 256, 256},
    {"credits_light.jpg", 256, 256},
    {"cube_light.jpg", 256, 256},
    {"blobb_ttexture.jpg", 256, 256},
    {"end_texture.jpg", 256, 256},
    {"twister_texture.jpg", 256, 256},
    {"lightball_texture.jpg", 256, 256},
    {"metaball_texture.jpg", 256, 256},
    {"octopussy_chrome.jpg", 256, 256},
    {"blobb_particle.jpg", 256, 256},
    {"octopussy_particle.jpg", 256, 256},
    {"picture1_flare.jpg", 256, 256},
    {"3dscene_smoke.jpg", 256, 256},
    {"3dscene_smoke2.jpg", 256, 256},
    {"blobb_back.jpg", 512, 512},
    {"end_back.jpg", 512, 512},
    {"distort_back.jpg", 512, 512},
    {"3dscene_back.jpg", 512, 512},
    {"lightball_back.jpg", 512, 512},
    {"metaball_back.jpg", 512, 512},
    {"cube_back.jpg", 512, 512},
    {"logo_1.jpg", 1024, 512},
    {"picture1_pic.jpg", 1024, 512},
    {"logo.jpg", 1024, 512},
};

QlnPicture Load(const char* name)
{
    QlnPicture picture;
    EXPECT_TRUE(LoadShowPicture(name, picture)) << name;
    return picture;
}

int RowMaximum(const QlnPicture& p, int y, int x0 = 0, int x1 = -1)
{
    if (x1 < 0)
        x1 = p.width - 1;
    int best = 0;
    for (int x = x0; x <= x1; ++x)
        best = std::max(best, Brightest(p, x, y));
    return best;
}

double MeanBrightness(const QlnPicture& p, int x0, int y0, int x1, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += Brightest(p, x, y);
    return sum / ((x1 - x0) * (y1 - y0));
}

} // namespace

TEST(ShowPictures, EveryPictureDecodesToItsSize)
{
    for (const PictureSize& expected : kPictures) {
        QlnPicture picture;
        ASSERT_TRUE(LoadShowPicture(expected.name, picture)) << expected.name;
        EXPECT_EQ(picture.width, expected.width) << expected.name;
        EXPECT_EQ(picture.height, expected.height) << expected.name;
    }
}

TEST(ShowPictures, ScanLineGlowFillsTheTopRowsAndTheFadeBandIsBlack)
{
    const QlnPicture line = Load("fx_line.jpg");
    ASSERT_EQ(line.height, 256);
    // 128 of these lines are added over the picture: a faint glow, not a white stripe.
    EXPECT_GE(RowMaximum(line, 10), 60) << "the glow's middle row";
    EXPECT_LE(RowMaximum(line, 10), 140) << "the glow's middle row";
    EXPECT_LT(RowMaximum(line, 0), RowMaximum(line, 10)) << "the glow is soft at its edges";
    for (int y = 24; y < 256; ++y)
        EXPECT_LE(RowMaximum(line, y), 3) << "row " << y;
}

TEST(ShowPictures, WhiteIsWhiteEverywhere)
{
    const QlnPicture white = Load("fx_white.jpg");
    for (int y = 0; y < white.height; ++y)
        for (int x = 0; x < white.width; ++x)
            ASSERT_EQ(white.pixels[static_cast<size_t>(y) * white.width + x], 0xFFFFFFFFu) << x << "," << y;
}

TEST(ShowPictures, LoadingCardHasAGrooveWhereTheBarRuns)
{
    // The bar is drawn at screen y 245 from x 213 to 427 over the card placed at (192, 192).
    const QlnPicture card = Load("loading.jpg");
    const int row = 245 - 192;
    EXPECT_LE(RowMaximum(card, row, 213 - 192, 427 - 192), 12);
    EXPECT_GT(MeanBrightness(card, 213 - 192, row + 2, 427 - 192, row + 3),
              MeanBrightness(card, 213 - 192, row, 427 - 192, row + 1) + 30.0)
        << "a lit lower edge";
    EXPECT_GT(MeanBrightness(card, 0, 0, 256, 128), 10.0) << "the card itself is not black";
}

TEST(ShowPictures, AdditiveSpritesAreBlackAtTheirBordersAndBrightInside)
{
    const char* sprites[] = {"blobb_particle.jpg", "octopussy_particle.jpg", "picture1_flare.jpg", "3dscene_smoke.jpg",
                             "3dscene_smoke2.jpg"};
    for (const char* name : sprites) {
        const QlnPicture p = Load(name);
        ASSERT_EQ(p.width, 256) << name;
        int border = 0;
        for (int i = 0; i < 256; ++i)
            border =
                std::max({border, Brightest(p, i, 0), Brightest(p, i, 255), Brightest(p, 0, i), Brightest(p, 255, i)});
        EXPECT_LE(border, 4) << name;
        EXPECT_GE(MeanBrightness(p, 112, 112, 144, 144), 60.0) << name;
    }
}

TEST(ShowPictures, AdditiveBackgroundsAreDarkInTheMiddle)
{
    const char* backs[] = {"distort_back.jpg", "3dscene_back.jpg", "lightball_back.jpg", "metaball_back.jpg",
                           "cube_back.jpg"};
    for (const char* name : backs) {
        const QlnPicture p = Load(name);
        ASSERT_EQ(p.width, 512) << name;
        EXPECT_LT(MeanBrightness(p, 0, 0, 512, 512), 60.0) << name;
        EXPECT_LT(MeanBrightness(p, 192, 192, 320, 320), 40.0) << name;
        EXPECT_GT(MeanBrightness(p, 0, 0, 512, 512), 3.0) << name << " is not empty";
    }
}

TEST(ShowPictures, TunnelAndTubeTexturesTileWithoutASeam)
{
    // Across the wrap the picture changes no more than it does somewhere between two neighbouring
    // columns or rows inside it (a plate joint, a streak's edge).
    const char* textures[] = {"credits_light.jpg", "cube_light.jpg", "blobb_ttexture.jpg", "end_texture.jpg",
                              "twister_texture.jpg"};
    for (const char* name : textures) {
        const QlnPicture p = Load(name);
        ASSERT_EQ(p.width, 256) << name;
        double seamU = 0.0, seamV = 0.0;
        for (int i = 0; i < 256; ++i) {
            seamU += std::abs(Brightest(p, 255, i) - Brightest(p, 0, i));
            seamV += std::abs(Brightest(p, i, 255) - Brightest(p, i, 0));
        }
        double stepU = 0.0, stepV = 0.0;
        for (int k = 0; k < 255; ++k) {
            double columns = 0.0, rows = 0.0;
            for (int i = 0; i < 256; ++i) {
                columns += std::abs(Brightest(p, k + 1, i) - Brightest(p, k, i));
                rows += std::abs(Brightest(p, i, k + 1) - Brightest(p, i, k));
            }
            stepU = std::max(stepU, columns);
            stepV = std::max(stepV, rows);
        }
        EXPECT_LE(seamU, 1.2 * stepU + 256.0) << name;
        EXPECT_LE(seamV, 1.2 * stepV + 256.0) << name;
    }
}

// The capsule of the lightball part samples its texture along a ring of radius 0.25 around a
// centre that wanders over the whole (wrapping) texture: wherever the centre is, the ring
// crosses light.
TEST(ShowPictures, LightballTextureHasLightOnTheRingAroundEveryCentre)
{
    const QlnPicture p = Load("lightball_texture.jpg");
    ASSERT_EQ(p.width, 256);
    double dimmest = 1e9, brightest = 0.0;
    for (double cu = 0.05; cu <= 0.951; cu += 0.05) {
        for (double cv = 0.05; cv <= 0.951; cv += 0.05) {
            double sum = 0.0;
            constexpr int kSteps = 128;
            for (int i = 0; i < kSteps; ++i) {
                const double a = 6.283185307179586 * i / kSteps;
                const int x = static_cast<int>(std::floor((cu + 0.25 * std::cos(a)) * 256.0)) & 255;
                const int y = static_cast<int>(std::floor((cv + 0.25 * std::sin(a)) * 256.0)) & 255;
                sum += Brightest(p, x, y);
            }
            dimmest = std::min(dimmest, sum / kSteps);
            brightest = std::max(brightest, sum / kSteps);
        }
    }
    EXPECT_GT(dimmest, 0.4 * brightest) << "dimmest ring " << dimmest << ", brightest " << brightest;
}
