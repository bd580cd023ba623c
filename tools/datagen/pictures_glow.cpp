// Sprites drawn additively: glows, flares and smoke puffs, black wherever they add nothing.
#include "det_math.h"
#include "noise.h"
#include "paint.h"
#include "pictures.h"

#include <cmath>

namespace datagen {
namespace {

// Distance from the centre as a fraction of the half size, and the angle.
struct Polar {
    double r;
    double angle;
};

Polar ToPolar(const Image& image, int x, int y)
{
    const double u = (x + 0.5) / image.Width() * 2.0 - 1.0;
    const double v = (y + 0.5) / image.Height() * 2.0 - 1.0;
    return {std::sqrt(u * u + v * v), Atan2(v, u)};
}

} // namespace

bool PaintBlobbParticle(Image& image)
{
    FillPixels(image, [&](int x, int y) {
        const Polar p = ToPolar(image, x, y);
        const double core = Exp(-p.r * p.r * 60.0);
        const double glow = Exp(-p.r * p.r * 9.0) * 0.55;
        const double halo = Exp(-p.r * 3.2) * 0.25;
        return Rgb{1.0, 1.0, 1.0} * core + Rgb255(90, 220, 255) * glow + Rgb255(40, 110, 255) * halo;
    });
    SaturateGlow(image, 1.6);
    FadeToEdges(image, 0.6, 0.98);
    return true;
}

bool PaintOctopussyParticle(Image& image)
{
    FillPixels(image, [&](int x, int y) {
        const Polar p = ToPolar(image, x, y);
        const double core = Exp(-p.r * p.r * 45.0);
        const double glow = Exp(-p.r * p.r * 7.0) * 0.5;
        const double ring = Exp(-(p.r - 0.42) * (p.r - 0.42) * 500.0) * 0.35;
        const double rays = Pow(std::fabs(Cos(2.0 * p.angle)), 24.0) * Exp(-p.r * 4.0) * 0.6;
        return Rgb{1.0, 0.95, 1.0} * core + Rgb255(255, 90, 200) * glow + Rgb255(200, 120, 255) * ring
            + Rgb255(255, 180, 240) * rays;
    });
    SaturateGlow(image, 1.5);
    FadeToEdges(image, 0.7, 0.98);
    return true;
}

bool PaintPicture1Flare(Image& image)
{
    FillPixels(image, [&](int x, int y) {
        const Polar p = ToPolar(image, x, y);
        const double u = (x + 0.5) / image.Width() * 2.0 - 1.0;
        const double v = (y + 0.5) / image.Height() * 2.0 - 1.0;
        // Hundreds of these are added over one another, some at fourteen times the size: a hot
        // core and streaks, with a glow kept low so that the swarm does not wash out.
        const double core = Exp(-p.r * p.r * 150.0) * 1.4;
        const double glow = Exp(-p.r * p.r * 16.0) * 0.28;
        // A long horizontal streak, a shorter vertical one and four faint diagonals.
        const double streakH = Exp(-v * v * 2500.0) * Exp(-std::fabs(u) * 2.6) * 0.9;
        const double streakV = Exp(-u * u * 2500.0) * Exp(-std::fabs(v) * 4.5) * 0.5;
        const double diagonals = Pow(std::fabs(Cos(2.0 * (p.angle - kPi / 4.0))), 80.0) * Exp(-p.r * 5.0) * 0.35;
        const double ring = Exp(-(p.r - 0.55) * (p.r - 0.55) * 900.0);
        const Rgb ringColour = MixRgb(Rgb255(255, 120, 60), Rgb255(80, 160, 255), Clamp((p.r - 0.52) * 16.0, 0.0, 1.0));
        return Rgb{1.0, 1.0, 1.0} * core + Rgb255(255, 220, 170) * glow
            + Rgb255(200, 220, 255) * ((streakH + streakV) * 0.8) + Rgb255(255, 240, 210) * (diagonals * 0.7)
            + ringColour * (ring * 0.14);
    });
    SaturateGlow(image, 1.4);
    FadeToEdges(image, 0.75, 0.99);
    return true;
}

namespace {

// A puff: a soft disc whose edge and density are broken up by fractal noise.
void PaintPuff(Image& image, uint32_t seed, Rgb light, Rgb shade)
{
    FillPixels(image, [&](int x, int y) {
        const Polar p = ToPolar(image, x, y);
        const double fx = (x + 0.5) / image.Width() * 8.0;
        const double fy = (y + 0.5) / image.Height() * 8.0;
        const double n = TiledFractalNoise(fx, fy, 8, 5, seed);
        const double billow = TiledFractalNoise(fx * 0.5 + 3.0, fy * 0.5 + 5.0, 4, 4, seed + 17u);
        const double radius = 0.68 + 0.3 * (billow - 0.5);
        const double body = 1.0 - SmoothStep(radius * 0.35, radius, p.r);
        const double density = Clamp(body * (0.55 + 1.1 * (n - 0.35)), 0.0, 1.0);
        const double lit =
            Clamp(0.5 + (n - 0.5) * 1.5 - 0.25 * (y + 0.5 - image.Height() * 0.5) / image.Height(), 0.0, 1.0);
        return MixRgb(shade, light, lit) * (density * 0.9);
    });
    FadeToEdges(image, 0.8, 0.99);
}

} // namespace

bool PaintSmoke(Image& image)
{
    PaintPuff(image, 31u, Rgb255(205, 215, 235), Rgb255(70, 85, 120));
    return true;
}

bool PaintSmoke2(Image& image)
{
    PaintPuff(image, 77u, Rgb255(255, 215, 160), Rgb255(120, 60, 50));
    return true;
}

} // namespace datagen
