// Textures for tunnels, the twister, the light ball and the metaballs. The tunnel textures tile in
// both directions and are drawn additively, so they are black between their lights.
#include "det_math.h"
#include "noise.h"
#include "paint.h"
#include "pictures.h"
#include "rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {
namespace {

// A light streak running along v at column `u`, its brightness pulsing along v with a whole number
// of periods so that it tiles.
struct Streak {
    double u;
    double halfWidth;
    Rgb colour;
    int periods;
    double phase;
    double sharpness;
};

std::vector<Streak> MakeStreaks(uint64_t seed, int count, const std::vector<Rgb>& palette, int minPeriods,
                                int maxPeriods, double minSharpness, double maxSharpness)
{
    Rng rng(seed);
    std::vector<Streak> streaks;
    for (int i = 0; i < count; ++i) {
        Streak s;
        s.u = rng.Range(0.0, 256.0);
        s.halfWidth = rng.Range(0.7, 3.2);
        s.colour = palette[static_cast<size_t>(rng.Below(static_cast<int>(palette.size())))] * rng.Range(0.35, 1.0);
        s.periods = minPeriods + rng.Below(maxPeriods - minPeriods + 1);
        s.phase = rng.Range(0.0, kTwoPi);
        s.sharpness = rng.Range(minSharpness, maxSharpness);
        streaks.push_back(s);
    }
    return streaks;
}

void PaintStreaks(Image& image, const std::vector<Streak>& streaks)
{
    const double size = image.Width();
    FillPixels(image, [&](int x, int y) {
        Rgb sum;
        for (const Streak& s : streaks) {
            double d = std::fabs(x + 0.5 - s.u);
            d = std::min(d, size - d);
            const double across =
                Exp(-(d * d) / (s.halfWidth * s.halfWidth)) + 0.25 * Exp(-d * d / (36.0 * s.halfWidth * s.halfWidth));
            if (across < 1e-4)
                continue;
            const double wave = 0.5 + 0.5 * Sin(kTwoPi * s.periods * (y + 0.5) / size + s.phase);
            sum = sum + s.colour * (across * Pow(wave + 1e-9, s.sharpness));
        }
        return sum;
    });
    SaturateGlow(image, 1.3);
}

// Distance from p to the nearest multiple of `period`.
double DistanceToGrid(double p, double period)
{
    const double m = p - period * std::floor(p / period);
    return std::min(m, period - m);
}

} // namespace

bool PaintCreditsLight(Image& image)
{
    const std::vector<Rgb> palette = {Rgb255(120, 200, 255), Rgb255(60, 120, 255), Rgb255(230, 245, 255),
                                      Rgb255(90, 255, 230)};
    PaintStreaks(image, MakeStreaks(11, 30, palette, 1, 3, 1.0, 4.0));
    return true;
}

bool PaintCubeLight(Image& image)
{
    const std::vector<Rgb> palette = {Rgb255(255, 80, 200), Rgb255(255, 160, 60), Rgb255(180, 90, 255),
                                      Rgb255(255, 230, 240)};
    PaintStreaks(image, MakeStreaks(23, 26, palette, 2, 6, 6.0, 16.0));
    return true;
}

bool PaintBlobbTunnel(Image& image)
{
    // A glowing circuit: a coarse grid of bright traces, a fine faint grid, and nodes at the
    // crossings, dimmed and brightened in patches by tiling noise.
    FillPixels(image, [&](int x, int y) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double coarse = std::min(DistanceToGrid(px, 64.0), DistanceToGrid(py, 64.0));
        const double fine = std::min(DistanceToGrid(px, 16.0), DistanceToGrid(py, 16.0));
        const double nx = DistanceToGrid(px, 64.0);
        const double ny = DistanceToGrid(py, 64.0);
        const double node = Exp(-(nx * nx + ny * ny) / 30.0);
        const double patches = TiledFractalNoise(px / 64.0, py / 64.0, 4, 4, 5u);
        const double lines = Exp(-coarse * coarse / 2.0) * 0.8 + Exp(-coarse * coarse / 40.0) * 0.25
            + Exp(-fine * fine / 0.6) * 0.22 * patches;
        const double energy = 0.35 + 1.3 * patches * patches;
        return Rgb255(40, 230, 200) * (lines * energy) + Rgb255(200, 255, 250) * (node * 0.9);
    });
    SaturateGlow(image, 1.2);
    return true;
}

bool PaintEndTunnel(Image& image)
{
    // Bands of a tiling plasma: sines of whole periods, their sum folded into thin bright bands.
    FillPixels(image, [&](int x, int y) {
        const double u = (x + 0.5) / image.Width();
        const double v = (y + 0.5) / image.Height();
        const double f = Sin(kTwoPi * (2.0 * u + v)) + Sin(kTwoPi * (3.0 * v - u) + 1.3)
            + Sin(kTwoPi * 2.0 * (u + v) + 1.5 * Sin(kTwoPi * v));
        const double t = (f + 3.0) / 6.0;
        const double bands = Pow(0.5 + 0.5 * Cos(kTwoPi * 4.0 * t), 5.0);
        const Rgb colour = MixRgb(Rgb255(150, 60, 255), Rgb255(255, 150, 60), SmoothStep(0.2, 0.8, t));
        return colour * (bands * 0.9) + Rgb255(60, 20, 90) * (0.15 * t);
    });
    SaturateGlow(image, 1.2);
    return true;
}

bool PaintTwister(Image& image)
{
    // Bevelled metal plates, 2 across and 4 along, steel and brass in a checker, with rivets.
    constexpr double kPlateW = 128.0;
    constexpr double kPlateH = 64.0;
    FillPixels(image, [&](int x, int y) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const int column = static_cast<int>(px / kPlateW);
        const int row = static_cast<int>(py / kPlateH);
        const double lx = px - column * kPlateW;
        const double ly = py - row * kPlateH;
        const bool brass = ((column + row) & 1) != 0;
        const Rgb base = brass ? Rgb255(196, 150, 70) : Rgb255(110, 140, 185);
        const double grain = TiledFractalNoise(px / 128.0, py / 4.0, 2, 4, brass ? 3u : 9u);
        const double shine = 0.75 + 0.35 * Sin(kPi * ly / kPlateH) + 0.25 * (grain - 0.5);
        Rgb colour = base * shine;
        // Bevel: lit along the top and left edges, shaded along the bottom and right.
        const double edge = 5.0;
        if (ly < edge || lx < edge)
            colour = MixRgb(colour, Rgb255(235, 240, 250), 0.55 * (1.0 - std::min(ly, lx) / edge));
        if (ly > kPlateH - edge || lx > kPlateW - edge)
            colour = colour * (0.35 + 0.65 * std::min(kPlateH - ly, kPlateW - lx) / edge);
        // Seams between plates.
        if (ly < 1.0 || lx < 1.0)
            colour = Rgb255(15, 15, 20);
        const double rx = std::min(lx - 10.0, kPlateW - 10.0 - lx);
        const double ry = std::min(ly - 10.0, kPlateH - 10.0 - ly);
        const double rivet = rx * rx + ry * ry;
        if (rivet < 9.0)
            colour = MixRgb(Rgb255(40, 40, 48), Rgb255(250, 250, 255), Clamp(0.5 - (rx + ry) / 6.0, 0.0, 1.0));
        return colour;
    });
    return true;
}

namespace {

// Rays and rings around one light, strongest near radius 0.25 where the capsule samples them.
Rgb LightballLight(double dx, double dy, int rayCount, double twist, Rgb rayColour, Rgb ringColour)
{
    const double r = std::sqrt(dx * dx + dy * dy);
    const double a = Atan2(dy, dx);
    const double rays =
        Pow(0.5 + 0.5 * Cos(rayCount * a), 6.0) * 0.7 + Pow(0.5 + 0.5 * Cos(7.0 * a + twist), 12.0) * 0.6;
    const double rings = Pow(0.5 + 0.5 * Cos(kTwoPi * r * 12.0), 6.0);
    const double window = 1.0 - SmoothStep(0.32, 0.5, r);
    const double band = Exp(-(r - 0.25) * (r - 0.25) * 60.0);
    const double core = Exp(-r * r * 40.0);
    return (rayColour * (rays * (0.4 + band)) + ringColour * (rings * 0.45)) * window + Rgb255(255, 245, 220) * core;
}

} // namespace

bool PaintLightballTexture(Image& image)
{
    // The capsule samples a ring of radius 0.25 around a centre that wanders over the whole
    // texture, which wraps. One light in the middle and a second on the corners (one point when
    // wrapped) put every point within 0.36 of a light, so the ring always crosses some rays.
    FillPixels(image, [&](int x, int y) {
        const double u = (x + 0.5) / image.Width();
        const double v = (y + 0.5) / image.Height();
        const double background = 0.12 * (0.5 + 0.5 * Sin(kTwoPi * 4.0 * u) * Sin(kTwoPi * 4.0 * v));
        const Rgb middle = LightballLight(u - 0.5, v - 0.5, 16, 1.0, Rgb255(255, 190, 80), Rgb255(80, 150, 255));
        const Rgb corner =
            LightballLight(u - std::round(u), v - std::round(v), 12, 2.5, Rgb255(255, 150, 90), Rgb255(120, 130, 255));
        return middle + corner * 0.6 + Rgb255(60, 90, 200) * background;
    });
    // The capsule is drawn twice, additively, over an additive background: keep headroom.
    SaturateGlow(image, 1.3);
    FillPixels(image, [&](int x, int y) { return image.At(x, y) * 0.6; });
    return true;
}

namespace {

struct Direction {
    double x, y, z;
};

double Dot(Direction a, Direction b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Inside a photo studio: a pale dome above, a dark warm floor below with a bright horizon between
// them, and three strip lights. y is up, the camera looks along +z.
Rgb Studio(Direction d)
{
    const double elevation = Atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    const double azimuth = Atan2(d.x, d.z);
    Rgb colour;
    if (d.y >= 0.0)
        colour = MixRgb(Rgb255(120, 150, 190), Rgb255(25, 45, 100), SmoothStep(0.0, 1.2, elevation));
    else {
        // A tiled floor, its squares fading into the distance.
        const double fx = d.x / -d.y;
        const double fz = d.z / -d.y;
        const bool dark = ((static_cast<int>(std::floor(fx)) + static_cast<int>(std::floor(fz))) & 1) != 0;
        const double distance = SmoothStep(0.0, 0.6, -elevation);
        const Rgb tile = dark ? Rgb255(30, 22, 20) : Rgb255(110, 90, 70);
        colour = MixRgb(Rgb255(90, 75, 60), tile, distance);
    }
    colour = colour + Rgb{1.0, 0.97, 0.9} * (Exp(-(elevation * elevation) / 0.002) * 0.7);
    struct Strip {
        double azimuth0, azimuth1, elevation0, elevation1;
        Rgb colour;
    };
    const Strip strips[] = {
        {-2.4, -2.1, 0.05, 1.0, Rgb255(255, 240, 215)},
        {1.5, 1.62, -0.1, 0.45, Rgb255(180, 215, 255)},
        {2.5, 2.9, 0.25, 0.55, Rgb255(255, 225, 190)},
    };
    for (const Strip& s : strips) {
        const double inside = SmoothStep(s.azimuth0, s.azimuth0 + 0.03, azimuth)
            * (1.0 - SmoothStep(s.azimuth1 - 0.03, s.azimuth1, azimuth))
            * SmoothStep(s.elevation0, s.elevation0 + 0.03, elevation)
            * (1.0 - SmoothStep(s.elevation1 - 0.03, s.elevation1, elevation));
        colour = colour + s.colour * (inside * 1.3);
    }
    return colour;
}

} // namespace

namespace {

// Each texel shows what a chrome surface reflects whose camera-space normal the device maps to
// that texel (u = 0.5 nx + 0.5, v = 0.5 ny + 0.5). normalSign -1 serves a mesh whose smooth normals
// point into it: the texel of (nx, ny) then belongs to the surface normal (-nx, -ny).
void PaintChrome(Image& image, double normalSign)
{
    FillPixels(image, [&](int x, int y) {
        double nx = normalSign * ((x + 0.5) / image.Width() * 2.0 - 1.0);
        double ny = normalSign * ((y + 0.5) / image.Height() * 2.0 - 1.0);
        const double planar = nx * nx + ny * ny;
        if (planar > 0.999) {
            const double k = std::sqrt(0.999 / planar);
            nx *= k;
            ny *= k;
        }
        const Direction n = {nx, ny, -std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny))};
        const Direction view = {0.0, 0.0, 1.0};
        const double k = 2.0 * Dot(view, n);
        const Direction reflected = {view.x - k * n.x, view.y - k * n.y, view.z - k * n.z};
        const double facing = -n.z;
        const double fresnel = 0.75 + 0.25 * Pow(1.0 - facing, 3.0);
        return Studio(reflected) * fresnel;
    });
}

} // namespace

bool PaintMetaballEnvironment(Image& image)
{
    PaintChrome(image, 1.0);
    return true;
}

bool PaintChromeBallEnvironment(Image& image)
{
    // The octopus ball's smooth normals point inward (its tentacles grow against them).
    PaintChrome(image, -1.0);
    return true;
}

} // namespace datagen
