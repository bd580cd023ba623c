// The full-screen pictures: the title card, the landscape under the flares and the production's
// logo. They are 1024 x 512 and shown at 640 x 480, so text is set on a screen-shaped canvas at
// twice the screen's resolution and then squeezed into the picture.
#include "det_math.h"
#include "font_face.h"
#include "noise.h"
#include "paint.h"
#include "pictures.h"
#include "rng.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {
namespace {

constexpr int kCanvasW = 1280; // screen pixels x 2
constexpr int kCanvasH = 960;

struct ScreenPoint {
    double x, y;
};

ScreenPoint ToScreen(const Image& image, int x, int y)
{
    return {(x + 0.5) / image.Width() * 640.0, (y + 0.5) / image.Height() * 480.0};
}

// Text centred on screen x 320 with its baseline at screen y `baseline`, as coverage of the picture.
bool TextMask(const Image& image, const char* font, const std::string& text, int screenSize, double tracking,
              double baseline, Mask& out)
{
    FontFace face;
    if (!face.Load(std::string(kFontDirectory) + font))
        return false;
    face.SetPixelSize(screenSize * 2);
    Mask canvas(kCanvasW, kCanvasH);
    face.DrawTextCentred(canvas, text, kCanvasW * 0.5, baseline * 2.0, tracking * 2.0);
    out = ResampleMask(canvas, image.Width(), image.Height());
    return true;
}

// The classic chrome lettering: a sky gradient above a hard horizon, a warm ground below it.
Rgb ChromeColour(double t)
{
    if (t < 0.52)
        return MixRgb(Rgb255(70, 110, 200), Rgb255(235, 245, 255), SmoothStep(0.0, 0.52, t));
    if (t < 0.56)
        return MixRgb(Rgb255(255, 255, 255), Rgb255(60, 30, 40), SmoothStep(0.52, 0.56, t));
    return MixRgb(Rgb255(60, 30, 40), Rgb255(255, 200, 90), SmoothStep(0.56, 1.0, t));
}

// Fills the mask with chrome between screen y top and bottom, with a glow of `glow` around it.
void PaintChromeText(Image& image, const Mask& mask, double top, double bottom, Rgb glow, int glowRadius)
{
    AddMask(image, mask.Blurred(glowRadius), glow);
    FillPixels(image, [&](int x, int y) {
        const double sy = ToScreen(image, x, y).y;
        const double t = Clamp((sy - top) / (bottom - top), 0.0, 1.0);
        return MixRgb(image.At(x, y), ChromeColour(t), mask.At(x, y));
    });
}

} // namespace

bool PaintLogo1(Image& image)
{
    Mask title(0, 0);
    Mask subtitle(0, 0);
    // The part grows the picture to 1.31 times the screen's width by its end: the wordmark is
    // set to 0.7 of the width so that it stays whole on screen all the while.
    if (!TextMask(image, "DejaVuSans-Bold.ttf", "KELVARA", 76, 5.0, 265.0, title)
        || !TextMask(image, "DejaVuSans.ttf", "A REAL-TIME SHOW", 17, 8.0, 306.0, subtitle))
        return false;
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        const double dx = (p.x - 320.0) / 320.0;
        const double dy = (p.y - 230.0) / 240.0;
        const double a = Atan2(p.y - 230.0, p.x - 320.0);
        const double rays = Pow(0.5 + 0.5 * Cos(18.0 * a), 6.0) * Exp(-(dx * dx + dy * dy) * 1.2) * 0.25;
        const Rgb base = MixRgb(Rgb255(14, 26, 64), Rgb255(2, 3, 12), Clamp(std::sqrt(dx * dx + dy * dy), 0.0, 1.0));
        const double horizon = Exp(-Pow((p.y - 282.0) / 2.0, 2.0)) * (1.0 - std::fabs(dx)) * 0.9;
        return base + Rgb255(70, 140, 255) * rays + Rgb255(150, 210, 255) * horizon;
    });
    PaintChromeText(image, title, 265.0 - 57.0, 265.0, Rgb255(40, 120, 255) * 0.7, 6);
    CompositeMask(image, subtitle, Rgb255(170, 195, 235), 1.0);
    Vignette(image, 0.5);
    return true;
}

namespace {

// Height of a mountain ridge at screen x, in screen pixels above `base`.
double Ridge(double x, double base, double height, uint32_t seed, double scale)
{
    // Ridged noise: folding the noise at its middle gives sharp peaks.
    const double n = TiledFractalNoise(x / scale, 0.5, 64, 6, seed);
    const double ridged = 1.0 - std::fabs(2.0 * n - 1.0);
    return base - height * ridged * ridged;
}

} // namespace

bool PaintPicture1(Image& image)
{
    // A ringed planet rising over mountains and a still lake at dusk.
    constexpr double kLake = 330.0;
    const double planetX = 430.0;
    const double planetY = 150.0;
    const double planetR = 70.0;
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        // Above the lake mirror the scene; the lake darkens and ripples it.
        const bool reflected = p.y > kLake;
        const double ripple = reflected ? 1.5 * Sin(p.y * 0.9 + 0.3 * Sin(p.x * 0.05)) * (p.y - kLake) / 150.0 : 0.0;
        const double sy = reflected ? 2.0 * kLake - p.y : p.y;
        const double sx = p.x + ripple;
        const double t = sy / kLake;
        Rgb colour = MixRgb(Rgb255(8, 6, 30), Rgb255(120, 50, 100), Pow(t, 1.8));
        colour = MixRgb(colour, Rgb255(255, 150, 80), Pow(t, 8.0));
        // Stars fade towards the horizon.
        const double star = HashToUnit(static_cast<int>(sx * 0.8), static_cast<int>(sy * 0.8), 5u);
        if (star > 0.996 && !reflected)
            colour = colour + Rgb{1, 1, 1} * ((star - 0.996) * 200.0 * (1.0 - t));
        // The planet, lit from the lower right, with a ring in front of it.
        const double dx = sx - planetX;
        const double dy = sy - planetY;
        const double pr = std::sqrt(dx * dx + dy * dy) / planetR;
        if (pr < 1.0) {
            const double nz = std::sqrt(1.0 - pr * pr);
            const double light = Clamp(0.55 * (dx / planetR) + 0.35 * (dy / planetR) + 0.6 * nz, 0.0, 1.0);
            const double bands = TiledFractalNoise(dx / 40.0 + 10.0, dy / 9.0 + 10.0, 16, 4, 9u);
            colour = MixRgb(Rgb255(90, 60, 90), Rgb255(255, 210, 160), bands) * (0.06 + 1.15 * light);
        }
        colour = colour + Rgb255(255, 170, 120) * (Exp(-Pow((pr - 1.0) * 12.0, 2.0)) * 0.3);
        const double ringX = dx * 0.96 + dy * 0.28;
        const double ringY = (-dx * 0.28 + dy * 0.96) * 4.2;
        const double rr = std::sqrt(ringX * ringX + ringY * ringY) / planetR;
        const bool ringInFront = ringY > 0.0 || pr >= 1.0;
        if (rr > 1.35 && rr < 2.1 && ringInFront) {
            const double density = 0.5 + 0.5 * Sin(rr * 40.0);
            colour = MixRgb(colour, Rgb255(240, 210, 180),
                            0.55 * density * SmoothStep(1.35, 1.45, rr) * (1.0 - SmoothStep(2.0, 2.1, rr)));
        }
        // Three mountain ranges, nearer ones darker and bluer.
        const double far = Ridge(sx, kLake, 150.0, 21u, 260.0);
        const double mid = Ridge(sx, kLake, 95.0, 22u, 150.0);
        const double near = Ridge(sx, kLake + 4.0, 50.0, 23u, 90.0);
        if (sy > far)
            colour = MixRgb(Rgb255(150, 80, 110), Rgb255(90, 50, 90), (sy - far) / 120.0);
        if (sy > mid)
            colour = Rgb255(45, 28, 60);
        if (sy > near)
            colour = Rgb255(14, 10, 24);
        if (reflected) {
            const double depth = (p.y - kLake) / (480.0 - kLake);
            colour = colour * (0.55 - 0.25 * depth) + Rgb255(20, 30, 60) * (0.2 * depth);
            colour = colour + Rgb255(255, 200, 150) * (Exp(-Pow((p.y - kLake) / 1.2, 2.0)) * 0.3);
        }
        return colour;
    });
    return true;
}

bool PaintLogo(Image& image)
{
    Mask name(0, 0);
    Mask show(0, 0);
    Mask line(0, 0);
    if (!TextMask(image, "DejaVuSans-Bold.ttf", "QLN", 150, 22.0, 270.0, name)
        || !TextMask(image, "DejaVuSans.ttf", "K E L V A R A", 22, 6.0, 330.0, show)
        || !TextMask(image, "DejaVuSans.ttf", "THANK YOU FOR WATCHING", 12, 5.0, 400.0, line))
        return false;
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        const double dx = (p.x - 320.0) / 320.0;
        const double dy = (p.y - 220.0) / 240.0;
        const double glow = Exp(-(dx * dx * 2.0 + dy * dy * 4.0));
        const double rule = Exp(-Pow((p.y - 300.0) / 1.1, 2.0)) * SmoothStep(0.6, 0.2, std::fabs(dx));
        return Rgb255(40, 24, 8) * glow + Rgb255(240, 209, 60) * (rule * 0.8);
    });
    AddMask(image, name.Blurred(12), Rgb255(255, 150, 30) * 0.45);
    FillPixels(image, [&](int x, int y) {
        const double sy = ToScreen(image, x, y).y;
        const double t = Clamp((sy - 160.0) / 110.0, 0.0, 1.0);
        const Rgb gold = MixRgb(Rgb255(255, 250, 225), Rgb255(200, 130, 20), t);
        const double sheen = Exp(-Pow((t - 0.45) * 8.0, 2.0)) * 0.4;
        return MixRgb(image.At(x, y), gold + Rgb{1, 1, 1} * sheen, name.At(x, y));
    });
    CompositeMask(image, show, Rgb255(230, 220, 200), 1.0);
    CompositeMask(image, line, Rgb255(140, 130, 120), 1.0);
    return true;
}

} // namespace datagen
