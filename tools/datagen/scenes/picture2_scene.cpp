// "data\picture2_sphere.lws" and "data\picture2_plate.lws": the two scenes of the picture2 part.
//
// The spheres: the camera floats at the middle of two spheres that the show turns against each
// other. The outer one (radius 8, seen from inside) carries a nebula, "data\picture2_nebula.jpg",
// through a spherical image map about y; the inner one (radius 3.2) is a shell of separate tiles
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

// The outer sphere, seen from inside. The spherical map runs four picture widths round y, from
// u -2 to 2, and its heading jumps by the whole turn across the half plane x < 0, z = 0. The show
// turns the sphere every way, so that seam is not hidden but joined: its meridian is written
// twice, a hair to either side, so that no triangle straddles the jump and each side takes its
// own end of the picture, whose ends meet. At each pole every segment has a point of its own, a
// hair toward the segment's middle, so that the triangles round the pole take their segment's
// headings instead of all sharing the pole's one. The hair is so fine that it is lost in every
// transformed position, so the copies draw as one point and the triangles meet without a crack,
// but the heading still sees its sign.
LwoObject NebulaSphere()
{
    constexpr int kBands = 18, kSegments = 32;
    constexpr double kRadius = 8, kHair = 1e-30;
    LwoObject sphere;
    LwoSurface surface = TexturedSurface("nebula", "data\\picture2_nebula.jpg", "Spherical Image Map", {1, 1, 1}, 0);
    surface.textures[0].flags = kLwoAxisY;
    const Builder to{sphere, sphere.AddSurface(surface)};
    const auto heading = [](double s) { return kPi + kTwoPi * s / kSegments; }; // the seam at s = 0
    const auto ringPoint = [&](int band, int s) {
        return static_cast<uint16_t>(2 * kSegments + (band - 1) * (kSegments + 1) + s);
    };
    for (int s = 0; s < kSegments; ++s) { // the poles' points, north and south
        const double a = heading(s + 0.5);
        sphere.AddPoint(float(kHair * Cos(a)), float(kRadius), float(kHair * Sin(a)));
        sphere.AddPoint(float(kHair * Cos(a)), float(-kRadius), float(kHair * Sin(a)));
    }
    for (int band = 1; band < kBands; ++band) {
        const double polar = kPi * band / kBands;
        for (int s = 0; s <= kSegments; ++s) {
            const double a = heading(s);
            const double z = s == 0 ? -kHair : s == kSegments ? kHair : kRadius * Sin(polar) * Sin(a);
            sphere.AddPoint(float(kRadius * Sin(polar) * Cos(a)), float(kRadius * Cos(polar)), float(z));
        }
    }
    const auto inward = [&](double polar, double s) {
        const double a = heading(s);
        return LwVec{float(-Sin(polar) * Cos(a)), float(-Cos(polar)), float(-Sin(polar) * Sin(a))};
    };
    for (int s = 0; s < kSegments; ++s) {
        const auto north = static_cast<uint16_t>(2 * s), south = static_cast<uint16_t>(2 * s + 1);
        shapes::AddTriangle(to, north, ringPoint(1, s), ringPoint(1, s + 1), inward(0.5 * kPi / kBands, s + 0.5));
        shapes::AddTriangle(to, south, ringPoint(kBands - 1, s + 1), ringPoint(kBands - 1, s),
                            inward(kPi - 0.5 * kPi / kBands, s + 0.5));
        for (int band = 1; band + 1 < kBands; ++band)
            shapes::AddQuad(to, ringPoint(band, s), ringPoint(band, s + 1), ringPoint(band + 1, s + 1),
                            ringPoint(band + 1, s), inward(kPi * (band + 0.5) / kBands, s + 0.5));
    }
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

// Violet and teal clouds with stars for the spherical map: u runs a quarter of the way round,
// v from pole to pole. The clouds are twice as fine down the picture as across it, so they come
// out round at the equator, and they tile across the picture's ends, which meet on the sphere.
// Toward the poles, where the map draws the rows together to a point, the clouds settle into one
// even glow (the same at both, as the wrapped picture blends its first and last rows).
Rgb NebulaTexel(int x, int y)
{
    const double u = (x + 0.5) / 256, v = (y + 0.5) / 256;
    const double n = TiledFractalNoise(u * 16.0, v * 32.0, 16, 5, 41u);
    const double m = TiledFractalNoise(u * 8.0 + 3.1, v * 8.0 + 1.7, 8, 4, 73u);
    const double clouds = SmoothStep(0.35, 0.85, n);
    const Rgb violet = Rgb255(60, 20, 90), teal = Rgb255(20, 110, 130);
    const Rgb sky = MixRgb(violet, teal, SmoothStep(0.3, 0.7, m)) * (0.15 + 0.9 * clouds);
    const double latitude = std::fabs(1 - 2 * v); // 0 at the equator, 1 at the poles
    Rgb colour = MixRgb(sky, MixRgb(violet, teal, 0.4) * 0.45, SmoothStep(0.7, 0.93, latitude));
    // Stars are points; away from the poles, where the map would draw them out into streaks.
    const double star = TiledValueNoise(x * 0.9, y * 0.9, 230, 5u);
    colour = colour + Rgb{1, 1, 1} * (SmoothStep(0.965, 0.995, star) * 0.9 * (1 - SmoothStep(0.5, 0.7, latitude)));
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
