// "data\fx_star.lws": the lens star every part may open with. A camera looks along +z at a flat
// sixteen-pointed star (a round core and spikes of four lengths), textured through a planar
// image map along z with "data\fx_star.jpg". The show turns and fades it itself; the scene adds
// a slow growth (the mesh's scale keys) while it dissolves.
#include "det_math.h"
#include "file_io.h"
#include "image.h"
#include "jpeg_writer.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "paint.h"
#include "scene_registry.h"

#include <cmath>

namespace datagen {
namespace {

constexpr int kSpikes = 16;
constexpr int kCoreSides = 2 * kSpikes; // a spike rises from every second corner of the core
constexpr double kCoreRadius = 0.75;
constexpr double kExtent = 7.0; // the longest spike; the image map spans -7..7
// Far away through a long lens, so the spikes that the show's turn brings toward the camera do
// not swell; about 8 units of half-width in view at aspect 0.65.
constexpr float kCameraDistance = 40;
constexpr float kZoom = 12.0f;

// Spike i points at i x 22.5 degrees: long horizontal, shorter vertical, then diagonals and
// small rays in between.
double SpikeLength(int i)
{
    if (i % 8 == 0)
        return kExtent;
    if (i % 4 == 0)
        return 5.0;
    return i % 2 == 0 ? 2.8 : 1.7;
}

LwVec OnCircle(double radius, double angle)
{
    return {static_cast<float>(radius * Cos(angle)), static_cast<float>(radius * Sin(angle)), 0.0f};
}

// Polygons are listed clockwise as the camera sees them (LightWave's front side). Every spike
// shares two edges of the core, so nothing is covered twice when the star is faded.
void AddStar(LwoObject& star, uint16_t surface)
{
    const uint16_t centre = star.AddPoint(0, 0, 0);
    const auto ring = [first = static_cast<uint16_t>(star.Points().size())](int i) {
        return static_cast<uint16_t>(first + (i + kCoreSides) % kCoreSides);
    };
    for (int i = 0; i < kCoreSides; ++i)
        star.AddPoint(OnCircle(kCoreRadius, kTwoPi * i / kCoreSides));
    for (int i = 0; i < kCoreSides; ++i)
        star.AddPolygon({centre, ring(i + 1), ring(i)}, surface);
    for (int i = 0; i < kSpikes; ++i) {
        const uint16_t tip = star.AddPoint(OnCircle(SpikeLength(i), kTwoPi * i / kSpikes));
        star.AddPolygon({ring(2 * i + 1), tip, ring(2 * i)}, surface);
        star.AddPolygon({ring(2 * i), tip, ring(2 * i - 1)}, surface);
    }
}

// The show turns the star past edge-on and its surface culls back faces: a reversed copy of
// every polygon keeps the star visible from behind, one side at a time.
void AddBackFaces(LwoObject& star)
{
    const std::vector<LwoPolygon> front = star.Polygons();
    for (const LwoPolygon& polygon : front)
        star.AddPolygon(std::vector<uint16_t>(polygon.points.rbegin(), polygon.points.rend()), polygon.surface);
}

LwoObject StarObject()
{
    LwoSurface surface;
    surface.name = "fx_star";
    surface.red = surface.green = surface.blue = 255;
    surface.luminosity = 256;
    surface.diffuse = 256;
    const float span = static_cast<float>(2 * kExtent);
    surface.textures.push_back({.image = "data\\fx_star.jpg", .size = {span, span, 1.0f}}); // planar along z
    LwoObject star;
    const uint16_t number = star.AddSurface(surface);
    AddStar(star, number);
    AddBackFaces(star);
    return star;
}

LwsScene StarScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = 2000;
    LwsObject star;
    star.file = "data\\fx_star.lwo";
    LwsMotionKey rest;
    LwsMotionKey grown;
    grown.frame = 2000;
    grown.rotation = {90, 0, 180}; // dropped by the show, which turns the star itself
    grown.scale = {1.5f, 1.5f, 1.5f};
    star.motion.keys = {rest, grown};
    star.unaffectedByFog = true;
    scene.Add(star);
    LwsCamera camera;
    LwsMotionKey eye;
    eye.position = {0, 0, -kCameraDistance};
    camera.motion.keys = {eye};
    camera.zoom = LwsValue(kZoom);
    scene.Add(camera);
    return scene;
}

// White at the heart, warming toward the tips, with faint streaks along the sixteen rays. The
// rim and corners keep the warm white of the tips: a surface that does not use the projected
// coordinates samples the corner, and the star must still read white-gold then.
Rgb StarTexel(double u, double v)
{
    const double r = Clamp(std::sqrt(u * u + v * v), 0.0, 1.0);
    const double angle = Atan2(v, u);
    const double streak = 0.5 + 0.5 * Cos(angle * kSpikes);
    const Rgb warm = Rgb255(255, 236, 196);
    const Rgb ray = Rgb255(255, 248, 232);
    const Rgb body = MixRgb(Rgb{1, 1, 1}, warm, SmoothStep(0.05, 0.8, r));
    return MixRgb(body, ray, streak * streak * (1.0 - r) * 0.6);
}

bool WriteStarPicture(const std::string& path)
{
    Image picture(256, 256);
    FillPixels(picture, [&](int x, int y) { return StarTexel((x + 0.5) / 128.0 - 1.0, (y + 0.5) / 128.0 - 1.0); });
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 95);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteStarScene(const std::string& dataDirectory)
{
    return WriteStarPicture(dataDirectory + "/fx_star.jpg") && WriteLwo(dataDirectory + "/fx_star.lwo", StarObject())
        && WriteLws(dataDirectory + "/fx_star.lws", StarScene());
}

} // namespace

DATAGEN_SCENE("fx_star", WriteStarScene);

} // namespace datagen
