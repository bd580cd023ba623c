#include "credits_scene_pictures.h"

#include "det_math.h"
#include "file_io.h"
#include "font_face.h"
#include "image.h"
#include "jpeg_writer.h"
#include "noise.h"
#include "paint.h"
#include "rng.h"

#include <cmath>
#include <vector>

namespace datagen {
namespace {

// The credits, a title and a name line per group, in the order they fly in.
const char* const kCredits[kCreditGroupCount][2] = {
    {"QUELLON", "presents"},         {"KELVARA", "a real-time show"},  {"code & design", "the kelvara crew"},
    {"graphics", "painted in code"}, {"music", "synthesised in code"}, {"engine", "quellon 3d"},
};

constexpr int kPlateWidth = 512, kPlateHeight = 128;

bool WriteJpeg(const std::string& path, const Image& picture, int quality)
{
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, quality);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

// The text centred on the plate at the largest size up to `pixels` that leaves a margin for
// its glow; a crisp core over a wide soft halo, additive on black.
bool WritePlatePicture(const std::string& path, FontFace& face, const char* text, int pixels, Rgb core, Rgb halo)
{
    const double tracking = pixels / 16.0;
    for (; pixels > 12; pixels -= 2) {
        face.SetPixelSize(pixels);
        if (face.TextWidth(text, tracking) < kPlateWidth - 56)
            break;
    }
    Mask mask(kPlateWidth, kPlateHeight);
    const double baseline = kPlateHeight / 2.0 + (face.Ascender() + face.Descender()) / 2.0 - 2;
    face.DrawTextCentred(mask, text, kPlateWidth / 2.0, baseline, tracking);
    Image picture(kPlateWidth, kPlateHeight);
    AddMask(picture, mask.Blurred(14), halo * 0.55);
    AddMask(picture, mask.Blurred(4), halo * 0.9);
    AddMask(picture, mask, core);
    SaturateGlow(picture, 1.4);
    return WriteJpeg(path, picture, 93);
}

bool WritePlatePictures(const std::string& dataDirectory)
{
    FontFace bold, regular;
    if (!bold.Load(std::string(kFontDirectory) + "DejaVuSans-Bold.ttf")
        || !regular.Load(std::string(kFontDirectory) + "DejaVuSans.ttf"))
        return false;
    for (int i = 0; i < kCreditGroupCount; ++i) {
        const std::string stem = dataDirectory + "/credits_plate" + std::to_string(i);
        // The title of the show itself is set larger and hotter than the rest.
        const bool title = i == 1;
        if (!WritePlatePicture(stem + "a.jpg", bold, kCredits[i][0], title ? 96 : 80, Rgb{1, 1, 1},
                               title ? Rgb255(120, 200, 255) : Rgb255(70, 150, 255))
            || !WritePlatePicture(stem + "b.jpg", regular, kCredits[i][1], 64, Rgb255(255, 240, 215),
                                  Rgb255(255, 130, 80)))
            return false;
    }
    return true;
}

// The nebula seen from inside the sky sphere. Its spherical map repeats it four times around
// (90 degrees a picture width) and once from pole to pole (180 degrees a picture height), so
// it tiles across and is twice as tall as wide for round stars; it darkens toward both poles,
// where the sphere's triangles pinch.
Rgb SkyTexel(double u, double v)
{
    const double n = TiledFractalNoise(u * 6.0, v * 12.0, 6, 6, 211u);
    const double m = TiledFractalNoise(u * 12.0 + 3.0, v * 24.0, 12, 5, 223u);
    const double cloud = Pow(Clamp((n - 0.38) * 2.0, 0.0, 1.0), 1.6);
    const double band = Exp(-((v - 0.5) * (v - 0.5)) * 14.0);
    const Rgb base = MixRgb(Rgb255(3, 4, 16), Rgb255(14, 12, 46), band);
    const Rgb nebula = MixRgb(Rgb255(30, 70, 160), Rgb255(130, 40, 150), m);
    const Rgb hot = Rgb255(90, 200, 230) * (Pow(Clamp((m - 0.6) * 2.5, 0.0, 1.0), 2.0) * cloud);
    return base + nebula * (cloud * 0.55 * (0.4 + 0.6 * band)) + hot * 0.5;
}

bool WriteSkyPicture(const std::string& path)
{
    constexpr int kWidth = 512, kHeight = 1024;
    Image picture(kWidth, kHeight);
    FillPixels(picture, [&](int x, int y) { return SkyTexel((x + 0.5) / kWidth, (y + 0.5) / kHeight); });
    Rng rng(4020);
    for (int i = 0; i < 900; ++i) {
        const double x = rng.Range(2, kWidth - 2), y = rng.Range(60, kHeight - 60);
        const double brightness = Pow(rng.Uniform(), 3.0);
        const Rgb tint = MixRgb(Rgb255(160, 200, 255), Rgb255(255, 230, 200), rng.Uniform());
        AddGlow(picture, x, y, 0.6 + 1.1 * brightness, tint * (0.35 + 0.9 * brightness));
    }
    return WriteJpeg(path, picture, 90);
}

// A far sun: a hot core, a soft halo and four thin rays, black at the edges.
bool WriteGlowPicture(const std::string& path)
{
    Image picture(128, 128);
    FillPixels(picture, [&](int x, int y) {
        const double u = (x + 0.5) / 64.0 - 1.0, v = (y + 0.5) / 64.0 - 1.0;
        const double r2 = u * u + v * v;
        const double rays =
            Exp(-u * u * 900.0) * Exp(-std::fabs(v) * 3.0) + Exp(-v * v * 900.0) * Exp(-std::fabs(u) * 3.0);
        return Rgb{1, 1, 1} * Exp(-r2 * 70.0) + Rgb255(110, 180, 255) * (Exp(-r2 * 8.0) * 0.45)
            + Rgb255(200, 230, 255) * (rays * 0.5);
    });
    SaturateGlow(picture, 1.5);
    FadeToEdges(picture, 0.7, 0.98);
    return WriteJpeg(path, picture, 93);
}

} // namespace

bool WriteCreditsPictures(const std::string& dataDirectory)
{
    return WriteSkyPicture(dataDirectory + "/credits_sky.jpg") && WriteGlowPicture(dataDirectory + "/credits_glow.jpg")
        && WritePlatePictures(dataDirectory);
}

} // namespace datagen
