// "data\twister_grid.lws": the turning, morphing grid behind the twister. A camera looks along +z
// at a square lattice of 13 x 13 separate tiles (white shows through the gaps), textured through a
// planar image map along z with "data\twister_grid.jpg". The grid carries a metamorph toward a
// second, hidden lattice of the same points swirled about the centre and rippled in depth; the
// show sets the morph amount and the turn itself.
//
// The show turns every face of the grid over when it loads it: it exchanges each triangle's first
// and third corners and lists the six corner coordinates backwards, which also swaps u and v.
// So the triangles are written counter-clockwise as the camera sees them (LightWave's back side),
// to face the camera once turned, and the picture is symmetric about its diagonal, so the swapped
// coordinates show it as painted.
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

constexpr int kTiles = 13;
constexpr double kPitch = 0.4;
constexpr double kTileSize = 0.32;
constexpr double kHalfSpan = kTiles * kPitch / 2; // 2.6
// Close enough that the lattice fills the middle of the view at the show's zoom of 1.5 (a wide
// 120 degrees); the turning corners stay inside the view's height.
constexpr float kCameraDistance = 2.2f;

LwVec Swirled(const LwVec& p)
{
    const double r = std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y);
    const double angle = 0.6 * Sin(1.2 * r);
    const double c = Cos(angle), s = Sin(angle);
    return {static_cast<float>(0.92 * (c * p.x - s * p.y)), static_cast<float>(0.92 * (s * p.x + c * p.y)),
            static_cast<float>(-0.4 * Cos(1.9 * r))};
}

LwoSurface GridSurface()
{
    LwoSurface surface;
    surface.name = "twister_grid";
    surface.red = surface.green = surface.blue = 255;
    surface.luminosity = 256;
    surface.diffuse = 256;
    const float span = static_cast<float>(2 * kHalfSpan);
    surface.textures.push_back({.image = "data\\twister_grid.jpg", .size = {span, span, 1.0f}}); // planar along z
    return surface;
}

// The lattice, or its morph target when swirled: the same points in the same order.
LwoObject GridObject(bool swirled)
{
    LwoObject grid;
    const uint16_t surface = grid.AddSurface(GridSurface());
    const auto point = [&](double x, double y) {
        const LwVec flat{static_cast<float>(x), static_cast<float>(y), 0.0f};
        return grid.AddPoint(swirled ? Swirled(flat) : flat);
    };
    for (int row = 0; row < kTiles; ++row) {
        for (int column = 0; column < kTiles; ++column) {
            const double x0 = -kHalfSpan + column * kPitch + (kPitch - kTileSize) / 2;
            const double y0 = -kHalfSpan + row * kPitch + (kPitch - kTileSize) / 2;
            const uint16_t a = point(x0, y0);
            const uint16_t b = point(x0 + kTileSize, y0);
            const uint16_t c = point(x0 + kTileSize, y0 + kTileSize);
            const uint16_t d = point(x0, y0 + kTileSize);
            // Counter-clockwise as the camera sees them: the show turns them over.
            grid.AddPolygon({a, b, c}, surface);
            grid.AddPolygon({a, c, d}, surface);
        }
    }
    return grid;
}

LwsScene GridScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = 700;
    LwsObject grid;
    grid.file = "data\\twister_grid.lwo";
    LwsMorph morph;
    morph.amount = LwsValue(0.0f); // a constant: the show sets the amount every frame
    morph.target = 2;
    grid.morph = morph;
    grid.unaffectedByFog = true;
    scene.Add(grid);
    LwsObject target;
    target.file = "data\\twister_grid_morph.lwo";
    target.unseenByCamera = true;
    target.unaffectedByFog = true;
    scene.Add(target);
    LwsCamera camera;
    LwsMotionKey eye;
    eye.position = {0, 0, -kCameraDistance};
    camera.motion.keys = {eye};
    scene.Add(camera);
    return scene;
}

// Concentric bands from deep indigo at the heart through magenta to amber at the rim, with fine
// rings; a function of the distance from the centre alone, so symmetric about the diagonal.
Rgb GridTexel(double u, double v)
{
    const double r = Clamp(std::sqrt(u * u + v * v) / std::sqrt(2.0), 0.0, 1.0);
    const Rgb indigo = Rgb255(36, 22, 112);
    const Rgb magenta = Rgb255(206, 44, 160);
    const Rgb amber = Rgb255(252, 176, 64);
    const Rgb band =
        r < 0.5 ? MixRgb(indigo, magenta, SmoothStep(0.0, 0.5, r)) : MixRgb(magenta, amber, SmoothStep(0.5, 1.0, r));
    return band * (0.78 + 0.22 * Cos(r * kTwoPi * 5.0));
}

bool WriteGridPicture(const std::string& path)
{
    Image picture(256, 256);
    FillPixels(picture, [&](int x, int y) { return GridTexel((x + 0.5) / 128.0 - 1.0, (y + 0.5) / 128.0 - 1.0); });
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteTwisterGrid(const std::string& dataDirectory)
{
    return WriteGridPicture(dataDirectory + "/twister_grid.jpg")
        && WriteLwo(dataDirectory + "/twister_grid.lwo", GridObject(false))
        && WriteLwo(dataDirectory + "/twister_grid_morph.lwo", GridObject(true))
        && WriteLws(dataDirectory + "/twister_grid.lws", GridScene());
}

} // namespace

DATAGEN_SCENE("twister_grid", WriteTwisterGrid);

} // namespace datagen
