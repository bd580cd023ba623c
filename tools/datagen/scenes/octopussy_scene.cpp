// The octopus part's two scenes.
//
// "data\octopussy_sphere.lws": two glowing lattice spheres, one inside the other, in front of a
// camera; the show turns them against each other. Both are additive and double-sided with a
// planar image map along z ("data\octopussy_sphere.jpg"), so they write no depth and the ball
// of the second scene always draws over them. The show turns their faces over when it loads
// them (first and third corners exchanged, the corner coordinates listed backwards, which swaps
// u and v): the picture is symmetric about its diagonal, and the faces are written to face the
// camera once turned.
//
// "data\octopussy_ball.lws": a camera at the origin looking along +z and a chrome ball (a
// reflection map of "data\octopussy_chrome.jpg") at the middle of the path the show moves it on,
// 16.5 to 30.5 units ahead. The show roots a tentacle at every second one of its first 128
// points, so the points are written in an order that spreads any run of them over the ball.
#include "det_math.h"
#include "file_io.h"
#include "image.h"
#include "jpeg_writer.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "paint.h"
#include "scene_registry.h"

#include <cmath>
#include <vector>

namespace datagen {
namespace {

constexpr int kLastFrame = 700; // the part shows 700 timer units at one frame each
constexpr float kBallRadius = 1.9f;
constexpr int kBallRings = 14;    // latitude bands
constexpr int kBallSegments = 24; // around
// A stride coprime to the ball's point count: point k of the file is ring point k x stride.
constexpr int kSpreadStride = 97;

LwVec Sub(const LwVec& a, const LwVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The direction the show's smooth normals give a triangle (a, b, c): (a - b) x (c - b).
LwVec ShowNormal(const LwVec& a, const LwVec& b, const LwVec& c)
{
    const LwVec e = Sub(a, b), f = Sub(c, b);
    return {e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x};
}

// A sphere's points on rings from the top pole to the bottom one, in ring order.
std::vector<LwVec> SpherePoints(double radius, int rings, int segments)
{
    std::vector<LwVec> points;
    points.push_back({0, static_cast<float>(radius), 0});
    for (int r = 1; r < rings; ++r) {
        const double polar = kPi * r / rings;
        for (int s = 0; s < segments; ++s) {
            const double around = kTwoPi * s / segments;
            points.push_back({static_cast<float>(radius * Sin(polar) * Cos(around)),
                              static_cast<float>(radius * Cos(polar)),
                              static_cast<float>(radius * Sin(polar) * Sin(around))});
        }
    }
    points.push_back({0, static_cast<float>(-radius), 0});
    return points;
}

// The sphere's triangles as indices into SpherePoints, each a triple.
std::vector<int> SphereTriangles(int rings, int segments)
{
    std::vector<int> triangles;
    const int bottom = 1 + (rings - 1) * segments;
    const auto ring = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        triangles.insert(triangles.end(), {0, ring(1, s), ring(1, s + 1)});
        triangles.insert(triangles.end(), {bottom, ring(rings - 1, s + 1), ring(rings - 1, s)});
    }
    for (int r = 1; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            triangles.insert(triangles.end(), {ring(r, s), ring(r + 1, s), ring(r + 1, s + 1)});
            triangles.insert(triangles.end(), {ring(r, s), ring(r + 1, s + 1), ring(r, s + 1)});
        }
    return triangles;
}

// Adds the sphere with its points in the order order[k] (file point k = sphere point order[k]),
// each triangle wound so its show normal points inward (outward when outwardNormals).
void AddSphere(LwoObject& object, const std::vector<LwVec>& points, const std::vector<int>& order,
               const std::vector<int>& triangles, bool outwardNormals, uint16_t surface)
{
    std::vector<uint16_t> fileIndex(points.size());
    const auto first = static_cast<uint16_t>(object.Points().size());
    for (size_t k = 0; k < order.size(); ++k) {
        object.AddPoint(points[order[k]]);
        fileIndex[order[k]] = static_cast<uint16_t>(first + k);
    }
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const LwVec& a = points[triangles[t]];
        const LwVec& b = points[triangles[t + 1]];
        const LwVec& c = points[triangles[t + 2]];
        const LwVec n = ShowNormal(a, b, c);
        const LwVec centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        const bool outward = n.x * centre.x + n.y * centre.y + n.z * centre.z > 0;
        const uint16_t ia = fileIndex[triangles[t]], ib = fileIndex[triangles[t + 1]], ic = fileIndex[triangles[t + 2]];
        if (outward == outwardNormals)
            object.AddPolygon({ia, ib, ic}, surface);
        else
            object.AddPolygon({ic, ib, ia}, surface);
    }
}

std::vector<int> InOrder(size_t count)
{
    std::vector<int> order(count);
    for (size_t k = 0; k < count; ++k)
        order[k] = static_cast<int>(k);
    return order;
}

LwoObject ShellObject(double radius, int rings, int segments, const char* name, uint8_t red, uint8_t green,
                      uint8_t blue)
{
    LwoSurface shell;
    shell.name = name;
    shell.red = red;
    shell.green = green;
    shell.blue = blue;
    shell.flags = kLwoDoubleSided | kLwoAdditive;
    shell.luminosity = 256;
    const float span = static_cast<float>(radius); // two pictures across the sphere, planar along z
    shell.textures.push_back({.image = "data\\octopussy_sphere.jpg", .size = {span, span, span}});
    LwoObject object;
    const uint16_t surface = object.AddSurface(shell);
    const std::vector<LwVec> points = SpherePoints(radius, rings, segments);
    // Turned over by the show: written with outward show normals, so they face out once turned.
    AddSphere(object, points, InOrder(points.size()), SphereTriangles(rings, segments), true, surface);
    return object;
}

LwoObject BallObject()
{
    LwoSurface chrome;
    chrome.name = "octopussy_ball";
    chrome.red = chrome.green = chrome.blue = 255;
    chrome.diffuse = 256;
    chrome.reflection = 256;
    LwoTexture reflection;
    reflection.slot = "RTEX";
    reflection.projection = "Spherical Image Map";
    reflection.image = "data\\octopussy_chrome.jpg";
    reflection.flags = kLwoAxisY;
    chrome.textures.push_back(reflection);
    LwoObject ball;
    const uint16_t surface = ball.AddSurface(chrome);
    const std::vector<LwVec> points = SpherePoints(kBallRadius, kBallRings, kBallSegments);
    std::vector<int> order(points.size());
    for (size_t k = 0; k < points.size(); ++k)
        order[k] = static_cast<int>((k * kSpreadStride) % points.size());
    // Not turned over: the show keeps clockwise faces, whose show normals point inward.
    AddSphere(ball, points, order, SphereTriangles(kBallRings, kBallSegments), false, surface);
    return ball;
}

LwsMotionKey At(int frame, LwVec position)
{
    LwsMotionKey key;
    key.frame = frame;
    key.position = position;
    return key;
}

LwsScene SphereScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kLastFrame;
    LwsObject outer;
    outer.file = "data\\octopussy_shell_outer.lwo";
    outer.unaffectedByFog = true;
    scene.Add(outer);
    LwsObject inner;
    inner.file = "data\\octopussy_shell_inner.lwo";
    inner.unaffectedByFog = true;
    scene.Add(inner);
    LwsCamera camera; // drifts in a little over the part
    camera.motion.keys = {At(0, {0, 0, -19}), At(kLastFrame, {0, 0, -15.5f})};
    scene.Add(camera);
    return scene;
}

LwsScene BallScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kLastFrame;
    LwsObject ball;
    ball.file = "data\\octopussy_ballmesh.lwo";
    ball.motion.keys = {At(0, {0, 0, 23.5f})};
    ball.unaffectedByFog = true;
    scene.Add(ball);
    LwsCamera camera;
    camera.motion.keys = {At(0, {0, 0, 0})};
    scene.Add(camera);
    return scene;
}

double TileDistance(double t) { return std::fabs(t - std::floor(t + 0.5)); }

// Dots of light on a square lattice joined by faint lines, teal into violet toward the picture's
// corners; symmetric about the diagonal. Black between, as the spheres are added to the frame.
Rgb ShellTexel(double u, double v)
{
    const double cu = TileDistance(4 * u), cv = TileDistance(4 * v);
    const double dot = Exp(-(cu * cu + cv * cv) / (0.11 * 0.11));
    const double line = Exp(-(cu / 0.035) * (cu / 0.035)) + Exp(-(cv / 0.035) * (cv / 0.035));
    const double r = Clamp(std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) / 0.7071, 0.0, 1.0);
    const Rgb tint = MixRgb(Rgb255(40, 210, 220), Rgb255(170, 60, 240), r);
    return tint * (1.2 * dot + 0.55 * line);
}

bool WriteShellPicture(const std::string& path)
{
    Image picture(256, 256);
    FillPixels(picture, [&](int x, int y) { return ShellTexel((x + 0.5) / 256.0, (y + 0.5) / 256.0); });
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteOctopussyScenes(const std::string& dataDirectory)
{
    return WriteShellPicture(dataDirectory + "/octopussy_sphere.jpg")
        && WriteLwo(dataDirectory + "/octopussy_shell_outer.lwo",
                    ShellObject(15.0, 18, 32, "octopussy_shell_outer", 200, 160, 255))
        && WriteLwo(dataDirectory + "/octopussy_shell_inner.lwo",
                    ShellObject(10.0, 14, 24, "octopussy_shell_inner", 120, 255, 230))
        && WriteLwo(dataDirectory + "/octopussy_ballmesh.lwo", BallObject())
        && WriteLws(dataDirectory + "/octopussy_sphere.lws", SphereScene())
        && WriteLws(dataDirectory + "/octopussy_ball.lws", BallScene());
}

} // namespace

DATAGEN_SCENE("octopussy_scenes", WriteOctopussyScenes);

} // namespace datagen
