// "data\blobb_ball.lws": the soft chrome blob of the blob part. One object, a sphere of radius
// 0.5 subdivided three times from an icosahedron (642 vertices, 1280 triangles), mirrored by an
// environment map "data\blobb_env.jpg", and a camera straight in front of it.
//
// What the part does with it decides the authoring:
// - It takes every second vertex of the first 600 for a sprite, so the sphere is built by
//   subdivision, whose vertex order spreads every level over the whole surface: the first 600
//   vertices cover it evenly.
// - Sprites sit 0.1 along the engine's smooth normals, which for a triangle A, B, C follow
//   (A - B) x (C - B). The triangles are listed so that this points out of the sphere (the
//   reverse of the usual order), so the sprites ride above the surface and the environment map
//   sees outward normals; the surface is double-sided, so neither that winding nor the heave,
//   which turns parts of the blob inside out, opens holes.
// - The part drops the blob's motion, puts the blob at z -2 itself, and lays the sprites out
//   around it with a world matrix made of the view's own turn and the blob's place, which the
//   device then takes through the view once more: the sprites get the view's turn twice, the
//   blob once. They agree only when the view has no turn at all, so the camera looks along +z
//   unturned. (A camera turned round to look along -z also squares to no turn, but the blob
//   then shows through it mirrored in x and z while its sprites do not: a crown of sprites
//   beside a mirror image of them.) The part turns the blob but not its sprites, so they lie
//   on its surface only while the blob stays nearly round: the heave, three sines of the rest
//   position, is rounder the smaller the blob, hence the radius of 0.5.
// - The camera stands 2.6 units in front of the blob's place, and a wide zoom of 1.6
//   (112 degrees) keeps the blob's drift (1.9 sideways, 1.4 up and down) and its swelling, up
//   to 2.8 times, within the frame.
#include "det_math.h"
#include "file_io.h"
#include "image.h"
#include "jpeg_writer.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "noise.h"
#include "paint.h"
#include "scene_registry.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace datagen {
namespace {

constexpr double kRadius = 0.5;
constexpr int kSubdivisions = 3;
constexpr float kZoom = 1.6f;
constexpr float kCameraDistance = 2.6f; // in front of the blob's place at z -2

using Triangle = std::array<int, 3>;

struct Sphere {
    std::vector<LwVec> points;
    std::vector<Triangle> triangles;
};

LwVec OnSphere(double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    const double k = kRadius / length;
    return {static_cast<float>(x * k), static_cast<float>(y * k), static_cast<float>(z * k)};
}

// The twelve corners and twenty faces of an icosahedron, each face A, B, C with
// (B - A) x (C - A) pointing outward.
Sphere Icosahedron()
{
    const double g = (1.0 + std::sqrt(5.0)) / 2.0;
    Sphere sphere;
    const double corners[12][3] = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                                   {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    for (const auto& c : corners)
        sphere.points.push_back(OnSphere(c[0], c[1], c[2]));
    sphere.triangles = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    return sphere;
}

// Splits every triangle into four, putting each new edge midpoint back on the sphere; the new
// points follow all the old ones.
Sphere Subdivided(const Sphere& coarse)
{
    Sphere fine;
    fine.points = coarse.points;
    std::map<std::pair<int, int>, int> midpoints;
    const auto midpoint = [&](int a, int b) {
        const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
        const auto found = midpoints.find(key);
        if (found != midpoints.end())
            return found->second;
        const LwVec& p = fine.points[static_cast<size_t>(a)];
        const LwVec& q = fine.points[static_cast<size_t>(b)];
        fine.points.push_back(OnSphere(0.5 * (p.x + q.x), 0.5 * (p.y + q.y), 0.5 * (p.z + q.z)));
        const int index = static_cast<int>(fine.points.size()) - 1;
        midpoints.emplace(key, index);
        return index;
    };
    for (const Triangle& t : coarse.triangles) {
        const int ab = midpoint(t[0], t[1]), bc = midpoint(t[1], t[2]), ca = midpoint(t[2], t[0]);
        fine.triangles.push_back({t[0], ab, ca});
        fine.triangles.push_back({t[1], bc, ab});
        fine.triangles.push_back({t[2], ca, bc});
        fine.triangles.push_back({ab, bc, ca});
    }
    return fine;
}

LwoSurface ChromeSurface()
{
    LwoSurface surface;
    surface.name = "blobb_chrome";
    surface.red = 220;
    surface.green = 235;
    surface.blue = 255;
    surface.flags = kLwoDoubleSided;
    surface.luminosity = 64;
    surface.diffuse = 200;
    surface.specular = 256;
    surface.reflection = 230;
    surface.glossiness = 256;
    LwoTexture reflection;
    reflection.slot = "RTEX";
    reflection.projection = "Spherical Image Map";
    reflection.image = "data\\blobb_env.jpg";
    reflection.flags = kLwoAxisY;
    reflection.size = {1.6f, 1.6f, 1.6f};
    surface.textures.push_back(reflection);
    return surface;
}

LwoObject BlobObject()
{
    Sphere sphere = Icosahedron();
    for (int level = 0; level < kSubdivisions; ++level)
        sphere = Subdivided(sphere);
    LwoObject blob;
    const uint16_t surface = blob.AddSurface(ChromeSurface());
    for (const LwVec& p : sphere.points)
        blob.AddPoint(p);
    for (const Triangle& t : sphere.triangles)
        blob.AddPolygon({static_cast<uint16_t>(t[0]), static_cast<uint16_t>(t[2]), static_cast<uint16_t>(t[1])},
                        surface);
    return blob;
}

LwsScene BlobScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = 625;
    LwsObject blob;
    blob.file = "data\\blobb_ball.lwo";
    // A slow turn for the scene on its own; the part drops the motion and drives the blob itself.
    LwsMotionKey rest;
    rest.position = {0, 0, -2};
    LwsMotionKey turned;
    turned.frame = 625;
    turned.position = {0, 0, -2};
    turned.rotation = {360, 90, 0};
    blob.motion.keys = {rest, turned};
    scene.Add(blob);
    LwsCamera camera;
    LwsMotionKey eye;
    eye.position = {0, 0, -2 - kCameraDistance};
    camera.motion.keys = {eye};
    camera.zoom = LwsValue(kZoom);
    scene.Add(camera);
    return scene;
}

// The environment the chrome mirrors, looked up by the camera-space normal: u from its x,
// v from its y, so the bottom rows are what faces up. A cool sky fading to white overhead, a
// hot magenta-orange horizon, a deep floor with a teal glow, and a few soft window lights.
Rgb EnvironmentTexel(double nx, double ny)
{
    const double up = ny; // -1 floor .. +1 sky
    const Rgb floor = Rgb255(6, 10, 28);
    const Rgb teal = Rgb255(20, 150, 170);
    const Rgb horizon = Rgb255(255, 120, 170);
    const Rgb warm = Rgb255(255, 190, 110);
    const Rgb sky = Rgb255(90, 170, 255);
    const Rgb zenith = Rgb255(235, 248, 255);
    Rgb colour = up < 0 ? MixRgb(horizon, floor, SmoothStep(0.0, 0.7, -up))
                        : MixRgb(MixRgb(warm, sky, SmoothStep(0.0, 0.35, up)), zenith, SmoothStep(0.55, 1.0, up));
    colour = colour + teal * (Exp(-((up + 0.55) * (up + 0.55)) * 18.0) * 0.5);
    colour = colour + Rgb255(255, 230, 240) * (Exp(-(up * up) * 260.0) * 0.6);
    const double lights[3][2] = {{-0.45, 0.45}, {0.5, 0.62}, {0.1, 0.2}};
    for (const auto& light : lights) {
        const double dx = nx - light[0], dy = ny - light[1];
        colour = colour + Rgb{1, 1, 1} * (Exp(-(dx * dx + dy * dy) * 90.0) * 0.8);
    }
    const double ripple = TiledFractalNoise(nx * 2.0 + 2.0, ny * 2.0 + 2.0, 8, 4, 77u);
    return colour * (0.85 + 0.3 * ripple);
}

bool WriteEnvironmentPicture(const std::string& path)
{
    Image picture(256, 256);
    FillPixels(picture,
               [&](int x, int y) { return EnvironmentTexel((x + 0.5) / 128.0 - 1.0, (y + 0.5) / 128.0 - 1.0); });
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteBlobScene(const std::string& dataDirectory)
{
    return WriteEnvironmentPicture(dataDirectory + "/blobb_env.jpg")
        && WriteLwo(dataDirectory + "/blobb_ball.lwo", BlobObject())
        && WriteLws(dataDirectory + "/blobb_ball.lws", BlobScene());
}

} // namespace

DATAGEN_SCENE("blobb_ball", WriteBlobScene);

} // namespace datagen
