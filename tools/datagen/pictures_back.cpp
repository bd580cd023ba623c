// Full-screen backgrounds (512 x 512, stretched to 640 x 480 by the show, so shapes are laid out
// in screen pixels). blobb and end are opaque; the others are added over their scene and stay
// mostly dark, bright only towards the borders.
#include "det_math.h"
#include "noise.h"
#include "paint.h"
#include "pictures.h"
#include "rng.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

constexpr double kScreenW = 640.0;
constexpr double kScreenH = 480.0;

struct ScreenPoint {
    double x, y;
};

ScreenPoint ToScreen(const Image& image, int x, int y)
{
    return {(x + 0.5) / image.Width() * kScreenW, (y + 0.5) / image.Height() * kScreenH};
}

// Glow centred at a screen position, `radius` in screen pixels; the picture's pixels are not
// square on screen, so the glow is painted per pixel in screen space.
double ScreenGlow(ScreenPoint p, double cx, double cy, double radius)
{
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return Exp(-(dx * dx + dy * dy) / (radius * radius));
}

// Distance from the screen centre relative to the half diagonal, 0..1.
double CentreDistance(ScreenPoint p)
{
    const double dx = (p.x - kScreenW * 0.5) / (kScreenW * 0.5);
    const double dy = (p.y - kScreenH * 0.5) / (kScreenH * 0.5);
    return std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0);
}

void AddStars(Image& image, uint64_t seed, int count, Rgb tint)
{
    Rng rng(seed);
    const double sx = image.Width() / kScreenW;
    const double sy = image.Height() / kScreenH;
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0.0, kScreenW);
        const double y = rng.Range(0.0, kScreenH);
        const double brightness = Pow(rng.Uniform(), 3.0);
        AddGlow(image, x * sx, y * sy, 0.6 + 1.2 * brightness,
                MixRgb(tint, Rgb{1, 1, 1}, rng.Uniform()) * (0.25 + brightness));
    }
}

} // namespace

bool PaintBlobbBack(Image& image)
{
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        const double d = CentreDistance(p);
        const double n = TiledFractalNoise(p.x / 160.0, p.y / 160.0, 8, 6, 41u);
        const double m = TiledFractalNoise(p.x / 90.0 + 7.0, p.y / 90.0, 16, 5, 43u);
        const double cloud = Pow(Clamp((n - 0.35) * 2.2, 0.0, 1.0), 2.0);
        const Rgb base = MixRgb(Rgb255(12, 26, 60), Rgb255(2, 3, 10), SmoothStep(0.0, 1.0, d));
        const Rgb nebula = MixRgb(Rgb255(20, 120, 150), Rgb255(110, 40, 140), m);
        return base + nebula * (cloud * 0.45);
    });
    AddStars(image, 101, 260, Rgb255(150, 200, 255));
    return true;
}

bool PaintEndBack(Image& image)
{
    // Dusk over a receding grid floor: dark enough for the credits to read over it.
    constexpr double kHorizon = 330.0;
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        if (p.y < kHorizon) {
            const double t = p.y / kHorizon;
            const Rgb sky = MixRgb(Rgb255(4, 5, 18), Rgb255(70, 20, 70), Pow(t, 2.2));
            return sky + Rgb255(255, 110, 80) * (Exp(-(kHorizon - p.y) / 14.0) * 0.5);
        }
        const double depth = (p.y - kHorizon) / (kScreenH - kHorizon); // 0 at the horizon
        const double z = 1.0 / (depth + 0.04);
        const double worldX = (p.x - kScreenW * 0.5) * z / 90.0;
        const double lineX = std::fabs(worldX - std::floor(worldX + 0.5));
        const double lineZ = std::fabs(z - std::floor(z + 0.5));
        const double width = 0.02 * z;
        const double grid = std::max(Exp(-lineX * lineX / (width * width)), Exp(-lineZ * lineZ / (0.0016 * z * z)));
        const double fade = SmoothStep(0.0, 0.35, depth);
        return Rgb255(8, 4, 20) + Rgb255(220, 60, 200) * (grid * 0.45 * fade)
            + Rgb255(255, 110, 80) * (Exp(-(p.y - kHorizon) / 10.0) * 0.35);
    });
    return true;
}

bool PaintDistortBack(Image& image)
{
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        const double leaks = ScreenGlow(p, 0.0, 0.0, 170.0) + ScreenGlow(p, kScreenW, kScreenH, 170.0);
        const double cool = ScreenGlow(p, kScreenW, 0.0, 130.0) + ScreenGlow(p, 0.0, kScreenH, 130.0);
        const double a = Atan2(p.y - kScreenH * 0.5, p.x - kScreenW * 0.5);
        const double d = CentreDistance(p);
        const double rays = Pow(0.5 + 0.5 * Cos(24.0 * a), 8.0) * SmoothStep(0.3, 1.0, d) * 0.25;
        const double bars = Exp(-Pow((p.y - 40.0) / 1.5, 2.0)) + Exp(-Pow((p.y - 440.0) / 1.5, 2.0));
        return Rgb255(255, 120, 40) * (leaks * 0.55) + Rgb255(60, 120, 255) * (cool * 0.45)
            + Rgb255(200, 200, 255) * (rays + bars * 0.35 * (0.4 + 0.6 * Sin(kPi * p.x / kScreenW)));
    });
    SaturateGlow(image, 1.2);
    return true;
}

bool Paint3dsceneBack(Image& image)
{
    // Light shafts falling from above the screen, and haze along the bottom.
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        const double dx = p.x - kScreenW * 0.5;
        const double dy = p.y + 120.0;
        const double a = Atan2(dx, dy);
        const double shafts =
            Pow(0.5 + 0.5 * Cos(11.0 * a + 0.7), 10.0) * 0.8 + Pow(0.5 + 0.5 * Cos(5.0 * a), 14.0) * 0.5;
        const double fall = Exp(-p.y / 260.0);
        const double noise = TiledFractalNoise(p.x / 80.0, p.y / 80.0, 8, 4, 61u);
        const double haze = Exp(-(kScreenH - p.y) / 50.0) * (0.6 + 0.8 * noise);
        const double centreDark = 0.35 + 0.65 * SmoothStep(0.0, 0.8, CentreDistance(p));
        return Rgb255(255, 200, 120) * (shafts * fall * 0.6 * centreDark) + Rgb255(120, 160, 220) * (haze * 0.35);
    });
    SaturateGlow(image, 1.2);
    return true;
}

bool PaintLightballBack(Image& image)
{
    // A ring of lamps near the border and thin concentric rings, the middle left dark.
    Rng rng(77);
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        const double d = CentreDistance(p);
        const double rings = Pow(0.5 + 0.5 * Cos(kTwoPi * d * 9.0), 30.0) * SmoothStep(0.35, 0.9, d);
        return Rgb255(255, 170, 60) * (rings * 0.35);
    });
    const double sx = image.Width() / kScreenW;
    const double sy = image.Height() / kScreenH;
    for (int i = 0; i < 40; ++i) {
        const double a = kTwoPi * i / 40.0;
        const double px = kScreenW * 0.5 + 300.0 * Cos(a);
        const double py = kScreenH * 0.5 + 225.0 * Sin(a);
        const double k = 0.5 + 0.5 * rng.Uniform();
        AddGlow(image, px * sx, py * sy, 9.0, Rgb255(255, 210, 140) * (0.9 * k));
        AddGlow(image, px * sx, py * sy, 2.5, Rgb{1, 1, 1} * (0.8 * k));
    }
    SaturateGlow(image, 1.3);
    return true;
}

bool PaintMetaballBack(Image& image)
{
    // Out-of-focus lights (bokeh discs with brighter rims), mostly around the edges.
    Rng rng(91);
    struct Disc {
        double x, y, r;
        Rgb colour;
    };
    std::vector<Disc> discs;
    while (discs.size() < 34) {
        const double x = rng.Range(-40.0, kScreenW + 40.0);
        const double y = rng.Range(-40.0, kScreenH + 40.0);
        const double d = CentreDistance({x, y});
        if (d < 0.45 && rng.Uniform() > 0.15)
            continue;
        const Rgb colour = MixRgb(Rgb255(60, 140, 255), Rgb255(150, 230, 255), rng.Uniform()) * rng.Range(0.15, 0.4);
        discs.push_back({x, y, rng.Range(18.0, 70.0), colour});
    }
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        Rgb sum;
        for (const Disc& disc : discs) {
            const double dx = p.x - disc.x;
            const double dy = p.y - disc.y;
            const double r = std::sqrt(dx * dx + dy * dy) / disc.r;
            if (r > 1.1)
                continue;
            const double body = 1.0 - SmoothStep(0.92, 1.0, r);
            const double rim = Exp(-(r - 0.95) * (r - 0.95) * 400.0);
            sum = sum + disc.colour * (body * 0.6 + rim * 0.8);
        }
        return sum;
    });
    SaturateGlow(image, 1.3);
    return true;
}

bool PaintCubeBack(Image& image)
{
    // Warp streaks radiating from the middle, longer and brighter towards the borders.
    Rng rng(123);
    const double sx = image.Width() / kScreenW;
    const double sy = image.Height() / kScreenH;
    for (int i = 0; i < 220; ++i) {
        const double a = rng.Range(0.0, kTwoPi);
        const double start = rng.Range(0.25, 1.0);
        const double length = start * rng.Range(0.05, 0.25);
        const double cx = kScreenW * 0.5;
        const double cy = kScreenH * 0.5;
        const double ex = 420.0 * Cos(a);
        const double ey = 420.0 * Sin(a);
        const Rgb colour = MixRgb(Rgb255(200, 80, 255), Rgb255(255, 140, 200), rng.Uniform()) * (0.2 + 0.5 * start);
        AddGlowLine(image, (cx + ex * start) * sx, (cy + ey * start) * sy, (cx + ex * (start + length)) * sx,
                    (cy + ey * (start + length)) * sy, 0.8 + start, colour);
    }
    FillPixels(image, [&](int x, int y) {
        const ScreenPoint p = ToScreen(image, x, y);
        const double edge = SmoothStep(0.5, 1.0, CentreDistance(p));
        return image.At(x, y) + Rgb255(90, 30, 140) * (edge * 0.3);
    });
    AddStars(image, 124, 120, Rgb255(230, 180, 255));
    SaturateGlow(image, 1.3);
    return true;
}

} // namespace datagen
