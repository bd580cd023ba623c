// The overlay pictures: the loading card, the scan-line glow and plain white.
#include "det_math.h"
#include "font_face.h"
#include "noise.h"
#include "paint.h"
#include "pictures.h"

#include <cmath>
#include <string>

namespace datagen {
namespace {

// Gold of the loading bar the show draws over the card (240, 209, 0).
const Rgb kGold = Rgb255(240, 209, 0);

// Row of the card under the 1-pixel loading bar: the bar is drawn at screen y 245 over the card's
// upper half drawn 1:1 from y 192, and again at y 245 over the whole card drawn 1:1 at 192..448.
constexpr int kGrooveRow = 245 - 192;
// The bar runs from screen x 213 to 427; the card starts at x 192.
constexpr int kGrooveLeft = 213 - 192 - 2;
constexpr int kGrooveRight = 427 - 192 + 2;

void PaintCardBackground(Image& image)
{
    FillPixels(image, [&](int x, int y) {
        const double t = (y % 128) / 127.0;
        const double brushed = TiledFractalNoise(x / 64.0, y / 2.0, 4, 3, 7u) - 0.5;
        const Rgb top = Rgb255(16, 20, 34);
        const Rgb bottom = Rgb255(5, 7, 14);
        return MixRgb(top, bottom, t) + Rgb{1, 1, 1} * (brushed * 0.03);
    });
}

void DrawRectangleOutline(Image& image, int x0, int y0, int x1, int y1, Rgb colour)
{
    for (int x = x0; x <= x1; ++x) {
        image.At(x, y0) = colour;
        image.At(x, y1) = colour;
    }
    for (int y = y0; y <= y1; ++y) {
        image.At(x0, y) = colour;
        image.At(x1, y) = colour;
    }
}

// A channel cut into the card: shadowed above, lit below, dark inside where the bar runs.
void DrawGroove(Image& image)
{
    for (int x = kGrooveLeft; x <= kGrooveRight; ++x) {
        image.At(x, kGrooveRow - 2) = Rgb255(2, 3, 6);
        image.At(x, kGrooveRow - 1) = Rgb255(1, 1, 3);
        image.At(x, kGrooveRow) = Rgb255(0, 0, 0);
        image.At(x, kGrooveRow + 1) = Rgb255(1, 1, 3);
        image.At(x, kGrooveRow + 2) = Rgb255(70, 78, 96);
    }
    for (int y = kGrooveRow - 2; y <= kGrooveRow + 2; ++y) {
        image.At(kGrooveLeft - 1, y) = Rgb255(2, 3, 6);
        image.At(kGrooveRight + 1, y) = Rgb255(50, 56, 70);
    }
}

// Title text: a gradient fill with a warm glow behind it.
void DrawTitle(Image& image, FontFace& face, const std::string& text, int size, double tracking, double baseline,
               Rgb glow, Rgb topColour, Rgb bottomColour)
{
    Mask mask(image.Width(), image.Height());
    face.SetPixelSize(size);
    face.DrawTextCentred(mask, text, image.Width() * 0.5, baseline, tracking);
    AddMask(image, mask.Blurred(3), glow);
    const double top = baseline - size * 0.75;
    FillPixels(image, [&](int x, int y) {
        const double t = Clamp((y - top) / (baseline - top), 0.0, 1.0);
        return MixRgb(image.At(x, y), MixRgb(topColour, bottomColour, t), mask.At(x, y));
    });
}

void DrawSmallCaps(Image& image, FontFace& face, const std::string& text, int size, double tracking, double baseline,
                   Rgb colour)
{
    Mask mask(image.Width(), image.Height());
    face.SetPixelSize(size);
    face.DrawTextCentred(mask, text, image.Width() * 0.5, baseline, tracking);
    CompositeMask(image, mask, colour, 1.0);
}

// Thin interfering light waves, the show's motif, across the lower part of the upper card.
void DrawHorizonWaves(Image& image)
{
    for (int wave = 0; wave < 4; ++wave) {
        const double phase = wave * 1.7;
        const double amplitude = 5.0 + 2.0 * wave;
        const Rgb colour = MixRgb(Rgb255(40, 170, 255), Rgb255(255, 200, 80), wave / 3.0) * 0.22;
        double lastX = 12.0;
        double lastY = 100.0 + amplitude * Sin(phase);
        for (double x = 14.0; x <= 244.0; x += 2.0) {
            const double fade = Sin(kPi * (x - 12.0) / 232.0);
            const double y = 100.0 + amplitude * Sin(x * 0.045 + phase) * fade;
            AddGlowLine(image, lastX, lastY, x, y, 0.9, colour * fade);
            lastX = x;
            lastY = y;
        }
    }
}

void DrawEmblem(Image& image, FontFace& bold)
{
    const double cx = 128.0;
    const double cy = 183.0;
    FillPixels(image, [&](int x, int y) {
        const double dx = x + 0.5 - cx;
        const double dy = y + 0.5 - cy;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double ring1 = Exp(-((r - 38.0) * (r - 38.0)) / 1.2);
        const double ring2 = Exp(-((r - 44.0) * (r - 44.0)) / 0.6) * 0.5;
        const double halo = Exp(-((r - 38.0) * (r - 38.0)) / 60.0) * 0.12;
        return image.At(x, y) + Rgb255(60, 180, 255) * (ring1 * 0.8 + ring2 + halo);
    });
    DrawTitle(image, bold, "QLN", 30, 3.0, cy + 11.0, Rgb255(40, 120, 200) * 0.6, Rgb255(230, 245, 255),
              Rgb255(120, 190, 255));
}

} // namespace

bool PaintLoading(Image& image)
{
    FontFace bold;
    FontFace regular;
    if (!bold.Load(std::string(kFontDirectory) + "DejaVuSans-Bold.ttf")
        || !regular.Load(std::string(kFontDirectory) + "DejaVuSans.ttf"))
        return false;
    PaintCardBackground(image);
    DrawRectangleOutline(image, 3, 3, 252, 124, Rgb255(44, 52, 72));
    DrawRectangleOutline(image, 3, 131, 252, 252, Rgb255(44, 52, 72));
    DrawTitle(image, bold, "KELVARA", 30, 4.0, 41.0, kGold * 0.45, Rgb255(255, 248, 220), kGold);
    DrawGroove(image);
    DrawSmallCaps(image, regular, "LOADING THE SHOW", 9, 3.0, 73.0, Rgb255(130, 145, 170));
    DrawHorizonWaves(image);
    DrawEmblem(image, bold);
    DrawSmallCaps(image, regular, "A QUELLON ENGINE SHOW", 9, 2.0, 242.0, Rgb255(130, 145, 170));
    return true;
}

bool PaintFxLine(Image& image)
{
    // Rows 0..19 hold the scan line (drawn 3 pixels high, so only its soft profile survives);
    // everything else is black, the fade band of rows 128..153 included. The show adds 128 of
    // these lines over the picture, covering most of it, so each is a faint shimmer (its middle
    // about a third of white), not a stripe.
    FillPixels(image, [&](int x, int y) {
        if (y >= 20)
            return Rgb{};
        const double d = (y + 0.5 - 10.0) / 10.0;
        const double profile = Exp(-d * d * 5.0) * 0.75 + Exp(-d * d * 40.0) * 0.25;
        const double edge = SmoothStep(0.85, 1.0, std::fabs(d));
        const double u = (x + 0.5) / image.Width();
        const double across = 0.7 + 0.3 * Sin(kPi * u);
        return Rgb255(200, 225, 255) * (0.36 * profile * (1.0 - edge) * across);
    });
    return true;
}

bool PaintFxWhite(Image& image)
{
    FillPixels(image, [](int, int) { return Rgb{1.0, 1.0, 1.0}; });
    return true;
}

} // namespace datagen
