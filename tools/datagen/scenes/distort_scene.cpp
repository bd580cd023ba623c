// "data\distort_grid.lws" and "data\distort_obj.lws": the two scenes of the distort part.
//
// The grid: a camera at the origin looks along +z at a rippled lattice of 24 x 24 squares,
// 18 units across, 3.4 ahead, textured through a planar image map along z with
// "data\distort_grid.jpg" (glowing tiles). It carries a metamorph toward a hidden copy of the same
// points folded into a crater; the show swings the amount from -1 to 1, rocks the lattice about
// the view axis by up to two radians and sets a zoom of 1.7 (106 degrees), so the lattice reaches
// past every corner of the view at any turn. The camera drifts a little on its keys.
//
// The object: a torus tumbling in front of a slowly dollying camera, chrome through a reflection
// map ("data\distort_chrome.jpg") alone: the show draws it with its face coordinates switched
// off, so no colour texture could show anyway. Its points sit round its own origin, from which
// the show's sine waves push them in and out.
//
// The show turns every face of both first meshes over at load (exchanging each triangle's first
// and third corners and listing its corner coordinates backwards, which swaps u and v): their
// triangles are written the other way round, and the grid picture is symmetric about its diagonal.
#include "det_math.h"
#include "file_io.h"
#include "image.h"
#include "jpeg_writer.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "paint.h"
#include "scene_registry.h"
#include "scenes/motion_key.h"
#include "scenes/scene3d_shapes.h"

#include <cmath>

namespace datagen {
namespace {

using shapes::Builder;
using shapes::Winding;

constexpr int kCells = 24;
constexpr double kHalfSpan = 9.0;
constexpr float kGridDistance = 3.4f;
constexpr int kSlotFrames = 700; // the part's 700 timer units at one frame per unit

double GridRipple(double x, double y) { return 0.25 * Sin(0.9 * x + 0.4) * Cos(0.7 * y); }

// The morph target: the lattice folded into a crater round the view axis, so that the swing of
// the amount from -1 to 1 alternately bulges the middle toward and away from the camera.
LwVec Crater(double x, double y)
{
    const double r = std::sqrt(x * x + y * y);
    const double depth = 1.6 * Exp(-r * r / 10.0) - 0.5 * Sin(1.4 * r) * Exp(-r / 6.0);
    return {float(x), float(y), float(-depth)};
}

LwoSurface GridSurface()
{
    LwoSurface surface;
    surface.name = "distort_tiles";
    surface.red = surface.green = surface.blue = 255;
    surface.luminosity = 256;
    LwoTexture texture;
    texture.image = "data\\distort_grid.jpg";
    texture.flags = kLwoAxisZ;
    // Three picture repeats would need tiling; one picture spans the lattice, its tiles small.
    texture.size = {float(2 * kHalfSpan), float(2 * kHalfSpan), 1};
    surface.textures.push_back(texture);
    return surface;
}

LwoObject GridObject(bool crater)
{
    LwoObject grid;
    const Builder to{grid, grid.AddSurface(GridSurface()), Winding::TurnedOverAtLoad};
    for (int row = 0; row <= kCells; ++row) {
        for (int column = 0; column <= kCells; ++column) {
            const double x = -kHalfSpan + 2 * kHalfSpan * column / kCells;
            const double y = -kHalfSpan + 2 * kHalfSpan * row / kCells;
            grid.AddPoint(crater ? Crater(x, y) : LwVec{float(x), float(y), float(GridRipple(x, y))});
        }
    }
    const LwVec towardCamera{0, 0, -1};
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            const auto at = [&](int r, int c) { return static_cast<uint16_t>(r * (kCells + 1) + c); };
            shapes::AddQuad(to, at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column),
                            towardCamera);
        }
    }
    return grid;
}

LwoObject TorusObject()
{
    LwoObject torus;
    LwoSurface chrome;
    chrome.name = "distort_chrome";
    chrome.red = chrome.green = chrome.blue = 230;
    chrome.reflection = 256;
    LwoTexture reflection;
    reflection.slot = "RTEX";
    reflection.projection = "Spherical Image Map";
    reflection.image = "data\\distort_chrome.jpg";
    reflection.flags = kLwoAxisY;
    chrome.textures.push_back(reflection);
    const Builder to{torus, torus.AddSurface(chrome), Winding::TurnedOverAtLoad};
    shapes::AddTorus(to, 1.0, 0.42, 48, 20);
    return torus;
}

LwsScene GridScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kSlotFrames;
    LwsObject grid;
    grid.file = "data\\distort_grid.lwo";
    grid.motion.keys = {MotionKey(0, {0, 0, kGridDistance})};
    grid.morph = LwsMorph{LwsValue(0.0f), 2, false}; // the show sets the amount every frame
    scene.Add(grid);
    LwsObject crater;
    crater.file = "data\\distort_grid_morph.lwo";
    crater.unseenByCamera = true;
    crater.motion.keys = {MotionKey(0, {0, 0, kGridDistance})};
    scene.Add(crater);
    // The eye wanders a little off the axis and back; a constant zoom the show replaces.
    LwsCamera camera;
    camera.motion.keys = {MotionKey(0, {0, 0, 0}), MotionKey(230, {0.35f, -0.2f, 0.3f}, {4, -3, 0}),
                          MotionKey(470, {-0.3f, 0.25f, 0.1f}, {-5, 2, 0}), MotionKey(kSlotFrames, {0, 0, 0})};
    for (LwsMotionKey& key : camera.motion.keys)
        key.tension = 0.3f;
    camera.zoom = LwsValue(1.7f);
    scene.Add(camera);
    return scene;
}

LwsScene ObjectScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kSlotFrames;
    LwsObject torus;
    torus.file = "data\\distort_obj.lwo";
    torus.motion.keys = {MotionKey(0, {0, 0, 0})};
    scene.Add(torus);
    // Eases in toward the torus and back out once over the part, swaying a little sideways.
    LwsCamera camera;
    camera.motion.keys = {MotionKey(0, {0, 0, -5.4f}), MotionKey(260, {0.3f, 0.15f, -4.4f}),
                          MotionKey(520, {-0.25f, -0.1f, -4.7f}), MotionKey(kSlotFrames, {0, 0, -5.2f})};
    camera.motion.keys[1].continuity = 0.2f;
    camera.motion.keys[2].bias = -0.3f;
    camera.zoom = LwsValue(3.2f);
    scene.Add(camera);
    return scene;
}

// Rows of rounded glowing tiles, bluish violet at the middle turning to orange at the rim. The
// tile pattern and the colour depend on u and v alike, so swapping them changes nothing.
Rgb GridTexel(double u, double v)
{
    const double cells = 12.0;
    const double fu = u * cells - std::floor(u * cells) - 0.5;
    const double fv = v * cells - std::floor(v * cells) - 0.5;
    const double edge = std::max(std::fabs(fu), std::fabs(fv));
    const double tile = 1.0 - SmoothStep(0.36, 0.46, edge);
    const double rim = Exp(-Pow((edge - 0.38) / 0.05, 2.0));
    const double r = Clamp(std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) / 0.7071, 0.0, 1.0);
    const Rgb inner = Rgb255(70, 60, 200);
    const Rgb outer = Rgb255(240, 120, 40);
    const Rgb colour = MixRgb(inner, outer, SmoothStep(0.15, 0.9, r));
    return colour * (0.12 + 0.35 * tile * (1.0 - 0.6 * std::fabs(fu * fv) * 4.0))
        + Rgb255(255, 230, 200) * (0.55 * rim);
}

// Chrome: a bright cold sky over a dark horizon band and warm ground, seen as a ball.
Rgb ChromeTexel(double u, double v)
{
    const double x = 2 * u - 1, y = 2 * v - 1;
    const double r = Clamp(std::sqrt(x * x + y * y), 0.0, 1.0);
    const double horizon = Exp(-Pow((y + 0.08 * x) / 0.06, 2.0));
    const Rgb sky = MixRgb(Rgb255(230, 240, 255), Rgb255(60, 90, 170), SmoothStep(-0.1, -0.95, y));
    const Rgb ground = MixRgb(Rgb255(90, 50, 30), Rgb255(250, 170, 90), SmoothStep(0.05, 0.9, y));
    const Rgb base = y < 0 ? sky : ground;
    return base * (1.0 - 0.45 * r * r) + Rgb255(255, 255, 255) * (0.8 * horizon)
        + Rgb255(255, 250, 240) * (0.9 * Exp(-((x + 0.45) * (x + 0.45) + (y + 0.5) * (y + 0.5)) / 0.01));
}

template <typename Texel>
bool WritePicture(const std::string& path, int size, Texel texel)
{
    Image picture(size, size);
    FillPixels(picture, [&](int x, int y) { return texel((x + 0.5) / size, (y + 0.5) / size); });
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteDistortScenes(const std::string& dataDirectory)
{
    return WritePicture(dataDirectory + "/distort_grid.jpg", 256, GridTexel)
        && WritePicture(dataDirectory + "/distort_chrome.jpg", 256, ChromeTexel)
        && WriteLwo(dataDirectory + "/distort_grid.lwo", GridObject(false))
        && WriteLwo(dataDirectory + "/distort_grid_morph.lwo", GridObject(true))
        && WriteLwo(dataDirectory + "/distort_obj.lwo", TorusObject())
        && WriteLws(dataDirectory + "/distort_grid.lws", GridScene())
        && WriteLws(dataDirectory + "/distort_obj.lws", ObjectScene());
}

} // namespace

DATAGEN_SCENE("distort", WriteDistortScenes);

} // namespace datagen
