// "data\picture2_sphere.lws" and "data\picture2_plate.lws": the two scenes of the picture2 part.
//
// The spheres: the camera floats at the middle of two spheres that the show turns against each
// other. The outer one (radius 8, seen from inside) carries a nebula through a cubic image map of
// the seamless "data\picture2_nebula.jpg"; the inner one (radius 3.2) is a shell of separate tiles
// that glow additively with the line lattice of "data\picture2_lattice.jpg", so the nebula shows
// between and through them. The show sets a zoom of 1.5 (120 degrees): both fill the view.
//
// The plate: a picture ("data\picture2_plate.jpg", a glowing sigil) on a 24 x 16 lattice, drawn
// additively 4 units in front of its camera over the spheres. It carries a metamorph toward a
// hidden copy of its points bulged toward the camera with curling edges; the show breathes the
// amount between 0 and 1.3, a little past the target.
#include "det_math.h"
#include "file_io.h"
#include "image.h"
#include "jpeg_writer.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "noise.h"
#include "paint.h"
#include "scene_registry.h"
#include "scenes/motion_key.h"
#include "scenes/scene3d_shapes.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

using shapes::Builder;

constexpr int kSlotFrames = 690; // the part's 690 timer units at one frame per unit
constexpr double kPlateWidth = 4.8, kPlateHeight = 3.2;
constexpr int kPlateColumns = 24, kPlateRows = 16;

LwoSurface TexturedSurface(const char* name, const char* image, const char* projection, LwVec size, uint16_t flags)
{
    LwoSurface surface;
    surface.name = name;
    surface.red = surface.green = surface.blue = 255;
    surface.luminosity = 256;
    surface.flags = flags;
    LwoTexture texture;
    texture.image = image;
    texture.projection = projection;
    texture.flags = kLwoAxisZ;
    texture.size = size;
    surface.textures.push_back(texture);
    return surface;
}

LwoObject NebulaSphere()
{
    LwoObject sphere;
    const Builder to{
        sphere,
        sphere.AddSurface(TexturedSurface("nebula", "data\\picture2_nebula.jpg", "Cubic Image Map", {6, 6, 6}, 0))};
    shapes::AddSphere(to, 18, 32, true, [](const LwVec& d) { return LwVec{8 * d.x, 8 * d.y, 8 * d.z}; });
    return sphere;
}

// One curved tile of the shell: the patch between two parallels and two meridians, shrunk
// toward its middle to leave a gap.
void AddTile(const Builder& to, double polar0, double polar1, double a0, double a1)
{
    const double radius = 3.2, keep = 0.82;
    const double pm = 0.5 * (polar0 + polar1), am = 0.5 * (a0 + a1);
    const auto corner = [&](double polar, double a) {
        const double p = pm + keep * (polar - pm), b = am + keep * (a - am);
        return to.object.AddPoint(float(radius * Sin(p) * Cos(b)), float(radius * Cos(p)),
                                  float(radius * Sin(p) * Sin(b)));
    };
    const uint16_t c0 = corner(polar0, a0), c1 = corner(polar0, a1), c2 = corner(polar1, a1), c3 = corner(polar1, a0);
    const LwVec inward{float(-Sin(pm) * Cos(am)), float(-Cos(pm)), float(-Sin(pm) * Sin(am))};
    shapes::AddQuad(to, c0, c1, c2, c3, inward);
}

LwoObject TileShell()
{
    LwoObject shell;
    const Builder to{shell,
                     shell.AddSurface(TexturedSurface("lattice_glow", "data\\picture2_lattice.jpg", "Cubic Image Map",
                                                      {1.6f, 1.6f, 1.6f}, kLwoAdditive | kLwoDoubleSided))};
    const int bands = 12, around = 24;
    for (int b = 1; b + 1 < bands; ++b) // the polar caps stay open
        for (int s = 0; s < around; ++s)
            AddTile(to, kPi * b / bands, kPi * (b + 1) / bands, kTwoPi * s / around, kTwoPi * (s + 1) / around);
    return shell;
}

// The bulged shape the plate breathes toward: the middle swells toward the camera, the rim
// curls back and the corners twist a little.
LwVec Bulged(double x, double y)
{
    const double u = x / (kPlateWidth / 2), v = y / (kPlateHeight / 2);
    const double r2 = u * u + v * v;
    const double z = -1.1 * Exp(-1.4 * r2) + 0.35 * r2 * r2 / 4;
    const double twist = 0.12 * r2;
    return {float(x * Cos(twist) - y * Sin(twist)), float(x * Sin(twist) + y * Cos(twist)), float(z)};
}

LwoObject Plate(bool bulged)
{
    LwoObject plate;
    const Builder to{plate,
                     plate.AddSurface(TexturedSurface("plate_picture", "data\\picture2_plate.jpg", "Planar Image Map",
                                                      {float(kPlateWidth), float(kPlateHeight), 1},
                                                      kLwoAdditive | kLwoDoubleSided))};
    for (int row = 0; row <= kPlateRows; ++row) {
        for (int column = 0; column <= kPlateColumns; ++column) {
            const double x = kPlateWidth * (double(column) / kPlateColumns - 0.5);
            const double y = kPlateHeight * (double(row) / kPlateRows - 0.5);
            plate.AddPoint(bulged ? Bulged(x, y) : LwVec{float(x), float(y), 0});
        }
    }
    for (int row = 0; row < kPlateRows; ++row)
        for (int column = 0; column < kPlateColumns; ++column) {
            const auto at = [&](int r, int c) { return static_cast<uint16_t>(r * (kPlateColumns + 1) + c); };
            shapes::AddQuad(to, at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column),
                            {0, 0, -1});
        }
    return plate;
}

LwsObject Object(const char* file, LwVec position = {0, 0, 0})
{
    LwsObject object;
    object.file = file;
    object.motion.keys = {MotionKey(0, position)};
    return object;
}

LwsScene SphereScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kSlotFrames;
    scene.Add(Object("data\\picture2_nebula.lwo"));
    scene.Add(Object("data\\picture2_shell.lwo"));
    // Drifts about the middle, well inside the shell; a constant zoom the show replaces.
    LwsCamera camera;
    camera.motion.keys = {MotionKey(0, {0, 0, -0.4f}), MotionKey(240, {0.5f, 0.3f, 0.2f}, {25, -8, 0}),
                          MotionKey(480, {-0.4f, -0.3f, 0.5f}, {60, 6, 0}),
                          MotionKey(kSlotFrames, {0, 0.2f, 0}, {90, 0, 0})};
    camera.zoom = LwsValue(1.5f);
    scene.Add(camera);
    return scene;
}

LwsScene PlateScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kSlotFrames;
    LwsObject plate = Object("data\\picture2_plate.lwo", {0, 0, 4});
    plate.motion.keys.push_back(MotionKey(340, {0, 0.1f, 4.3f}, {0, 0, 6}));
    plate.motion.keys.push_back(MotionKey(kSlotFrames, {0, -0.05f, 3.9f}, {0, 0, -4}));
    plate.morph = LwsMorph{LwsValue(0.0f), 2, false}; // the show sets the amount every frame
    scene.Add(plate);
    LwsObject bulge = Object("data\\picture2_plate_bulge.lwo", {0, 0, 4});
    bulge.unseenByCamera = true;
    scene.Add(bulge);
    LwsCamera camera;
    camera.motion.keys = {MotionKey(0, {0, 0, 0})};
    camera.zoom = LwsValue(3.2f);
    scene.Add(camera);
    return scene;
}

// Folds a texel's place into the triangle 0 <= a <= b <= 0.5 of the wrapped picture, so that a
// picture painted from (a, b) is the same under u -> -u, v -> -v and u <-> v. The cubic map takes
// (y, z), (x, z) or (x, y) by the dominant axis of a face, and on the borders between faces those
// pairs are mirror images or swaps of each other: such a picture meets itself there.
void FoldForCubicMap(int x, int y, int size, double& a, double& b)
{
    const double u = (x + 0.5) / size, v = (y + 0.5) / size;
    const double fu = std::min(u, 1.0 - u), fv = std::min(v, 1.0 - v);
    a = std::min(fu, fv);
    b = std::max(fu, fv);
}

// Violet and teal clouds with stars, seamless across the picture's edges and across the cubic
// map's seams on the sphere.
Rgb NebulaTexel(int x, int y)
{
    double a = 0, b = 0;
    FoldForCubicMap(x, y, 256, a, b);
    const double n = TiledFractalNoise(a * 8.0, b * 8.0, 8, 5, 41u);
    const double m = TiledFractalNoise(a * 4.0 + 3.1, b * 4.0 + 1.7, 4, 4, 73u);
    const double clouds = SmoothStep(0.35, 0.85, n);
    Rgb colour = MixRgb(Rgb255(60, 20, 90), Rgb255(20, 110, 130), SmoothStep(0.3, 0.7, m)) * (0.15 + 0.9 * clouds);
    // Stars are points: unfolded, they keep the sky from looking mirrored.
    const double star = TiledValueNoise(x * 0.9, y * 0.9, 230, 5u);
    colour = colour + Rgb{1, 1, 1} * (SmoothStep(0.965, 0.995, star) * 0.9);
    return colour;
}

// Thin glowing lines round square cells, cyan with white crossings.
Rgb LatticeTexel(int x, int y)
{
    const double u = x / 64.0, v = y / 64.0;
    const double du = std::fabs(u - std::floor(u) - 0.5), dv = std::fabs(v - std::floor(v) - 0.5);
    const double line = Exp(-Pow((0.5 - du) / 0.04, 2.0)) + Exp(-Pow((0.5 - dv) / 0.04, 2.0));
    const double cross = Exp(-((0.5 - du) * (0.5 - du) + (0.5 - dv) * (0.5 - dv)) / 0.004);
    return Rgb255(40, 170, 255) * (0.55 * line) + Rgb{1, 1, 1} * (0.8 * cross) + Rgb255(10, 30, 60) * 0.25;
}

// A sigil: rings, a crown of rays and an open eye, in neon on black, painted for a plate three
// units wide and two high.
Rgb PlateTexel(int x, int y, int size)
{
    const double px = ((x + 0.5) / size * 2 - 1) * (kPlateWidth / kPlateHeight), py = (y + 0.5) / size * 2 - 1;
    const double r = std::sqrt(px * px + py * py), a = Atan2(py, px);
    const auto ring = [&](double radius, double width) { return Exp(-Pow((r - radius) / width, 2.0)); };
    const double rings = ring(0.78, 0.012) + 0.7 * ring(0.7, 0.006) + 0.5 * ring(0.95, 0.02);
    const double ticks = Pow(0.5 + 0.5 * Cos(48 * a), 20.0) * (SmoothStep(0.7, 0.72, r) - SmoothStep(0.76, 0.78, r));
    const double rays =
        Pow(0.5 + 0.5 * Cos(12 * a), 12.0) * SmoothStep(0.36, 0.45, r) * (1 - SmoothStep(0.55, 0.68, r));
    // The eye: a lens shape of two arcs, an iris ring and a pupil.
    const double lid = std::fabs(py) - 0.26 * (1 - Pow(Clamp(std::fabs(px) / 0.5, 0.0, 1.0), 2.0));
    const double eyeLine = Exp(-Pow(lid / 0.012, 2.0)) * (std::fabs(px) < 0.5 ? 1.0 : 0.0);
    const double iris = ring(0.15, 0.01) * (lid < 0 ? 1.0 : 0.0);
    const double pupil = Exp(-r * r / 0.004);
    const double haze = Exp(-r * r / 0.6) * 0.12;
    return Rgb255(255, 60, 190) * (rings * 0.9 + ticks * 0.7) + Rgb255(255, 170, 60) * (rays * 0.8)
        + Rgb255(80, 230, 255) * (eyeLine + iris) + Rgb{1, 1, 1} * pupil + Rgb255(120, 40, 160) * haze;
}

template <typename Texel>
bool WritePicture(const std::string& path, int size, Texel texel)
{
    Image picture(size, size);
    FillPixels(picture, texel);
    SaturateGlow(picture, 1.3);
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WritePicture2Scenes(const std::string& dataDirectory)
{
    const std::string at = dataDirectory + "/";
    return WritePicture(at + "picture2_nebula.jpg", 256, NebulaTexel)
        && WritePicture(at + "picture2_lattice.jpg", 256, LatticeTexel)
        && WritePicture(at + "picture2_plate.jpg", 512, [](int x, int y) { return PlateTexel(x, y, 512); })
        && WriteLwo(at + "picture2_nebula.lwo", NebulaSphere()) && WriteLwo(at + "picture2_shell.lwo", TileShell())
        && WriteLwo(at + "picture2_plate.lwo", Plate(false)) && WriteLwo(at + "picture2_plate_bulge.lwo", Plate(true))
        && WriteLws(at + "picture2_sphere.lws", SphereScene()) && WriteLws(at + "picture2_plate.lws", PlateScene());
}

} // namespace

DATAGEN_SCENE("picture2", WritePicture2Scenes);

} // namespace datagen
