// "data\metaball_scene.lws": the room the metaball part melts its balls in. A camera circles
// slowly in front of a null object at the centre (the show places its chrome surface by the
// null's matrix), which tumbles gently; around both stands a box room whose walls carry a
// glowing violet grid ("data\metaball_room.jpg", cubic image map). The show clears only the
// depth buffer each frame, so the walls must cover the whole view from every camera position.
//
// The show turns every face of the scene's meshes over when it loads them: it exchanges each
// triangle's first and third corners and lists the six corner coordinates backwards, which
// swaps u and v. So the walls are written wound toward the inside of the room the way the show
// does not keep, to face the camera once turned, and the grid picture is symmetric about its
// diagonal, so the swapped coordinates show it as painted.
#include "det_math.h"
#include "file_io.h"
#include "image.h"
#include "jpeg_writer.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "paint.h"
#include "scene_registry.h"
#include "scenes/motion_key.h"

#include <cmath>

namespace datagen {
namespace {

constexpr float kRoomHalf = 12; // the walls stand 12 units from the centre
constexpr int kWallSteps = 6;   // each wall is 6 x 6 quads
constexpr float kTileSize = 4;  // one grid picture per 4 units of wall
constexpr int kLastFrame = 660; // the part shows 660 timer units at one frame each

LwVec Sub(const LwVec& a, const LwVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The direction the show's smooth normals give a triangle (a, b, c): (a - b) x (c - b).
LwVec ShowNormal(const LwVec& a, const LwVec& b, const LwVec& c)
{
    const LwVec e = Sub(a, b), f = Sub(c, b);
    return {e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x};
}

// Adds the triangle wound so that its show normal points along toward: for a mesh the show
// turns over, that is the side that faces the camera once turned.
void AddOriented(LwoObject& object, uint16_t a, uint16_t b, uint16_t c, const LwVec& toward, uint16_t surface)
{
    const auto& p = object.Points();
    const LwVec n = ShowNormal(p[a], p[b], p[c]);
    if (n.x * toward.x + n.y * toward.y + n.z * toward.z >= 0)
        object.AddPolygon({a, b, c}, surface);
    else
        object.AddPolygon({c, b, a}, surface);
}

// One wall: the square at distance kRoomHalf along axis (0 x, 1 y, 2 z) on the side sign.
void AddWall(LwoObject& room, int axis, float sign, uint16_t surface)
{
    const auto place = [&](float s, float t) {
        float c[3];
        c[axis] = sign * kRoomHalf;
        c[(axis + 1) % 3] = s;
        c[(axis + 2) % 3] = t;
        return room.AddPoint(c[0], c[1], c[2]);
    };
    LwVec inward{0, 0, 0};
    (axis == 0 ? inward.x : axis == 1 ? inward.y : inward.z) = -sign;
    const float step = 2 * kRoomHalf / kWallSteps;
    for (int i = 0; i < kWallSteps; ++i) {
        for (int j = 0; j < kWallSteps; ++j) {
            const float s0 = -kRoomHalf + i * step, t0 = -kRoomHalf + j * step;
            const uint16_t a = place(s0, t0), b = place(s0 + step, t0);
            const uint16_t c = place(s0 + step, t0 + step), d = place(s0, t0 + step);
            AddOriented(room, a, b, c, inward, surface);
            AddOriented(room, a, c, d, inward, surface);
        }
    }
}

LwoObject RoomObject()
{
    LwoSurface walls;
    walls.name = "metaball_room";
    walls.red = walls.green = walls.blue = 255;
    walls.luminosity = 256;
    walls.diffuse = 256;
    LwoTexture texture;
    texture.slot = "CTEX";
    texture.projection = "Cubic Image Map";
    texture.image = "data\\metaball_room.jpg";
    texture.size = {kTileSize, kTileSize, kTileSize};
    walls.textures.push_back(texture);
    LwoObject room;
    const uint16_t surface = room.AddSurface(walls);
    for (int axis = 0; axis < 3; ++axis) {
        AddWall(room, axis, 1, surface);
        AddWall(room, axis, -1, surface);
    }
    return room;
}

LwsScene MetaballScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kLastFrame;
    LwsObject blob; // the null that carries the surface
    blob.nullName = "metaball_blob";
    blob.motion.keys = {MotionKey(0, {0, 0, 0}, {0, 0, 0}), MotionKey(330, {0, 0.3f, 0}, {70, 25, 10}),
                        MotionKey(kLastFrame, {0, 0, 0}, {150, -10, 30})};
    const int32_t blobItem = scene.Add(blob);
    LwsObject room;
    room.file = "data\\metaball_room.lwo";
    room.unaffectedByFog = true;
    scene.Add(room);
    LwsCamera camera; // swings from the left to the right of the blob and in a little
    camera.motion.keys = {
        MotionKey(0, {-3.2f, 1.4f, -8.6f}, {0, 0, 0}), MotionKey(220, {-0.8f, -0.6f, -8.0f}, {0, 0, 0}),
        MotionKey(440, {2.4f, 0.9f, -7.6f}, {0, 0, 0}), MotionKey(kLastFrame, {3.4f, -0.4f, -8.2f}, {0, 0, 0})};
    camera.target = blobItem;
    scene.Add(camera);
    return scene;
}

// Wrapped distance of t (in tiles) to the nearest whole number.
double TileDistance(double t) { return std::fabs(t - std::floor(t + 0.5)); }

// A deep violet wall with glowing lines on the tile edges, a fainter line through each tile's
// middle and a hot spot where lines cross. Symmetric in u and v.
Rgb RoomTexel(double u, double v)
{
    const double du = TileDistance(u), dv = TileDistance(v);
    const double mu = TileDistance(u + 0.5), mv = TileDistance(v + 0.5);
    const double line = Exp(-(du / 0.012) * (du / 0.012)) + Exp(-(dv / 0.012) * (dv / 0.012));
    const double halo = Exp(-(du / 0.05) * (du / 0.05)) + Exp(-(dv / 0.05) * (dv / 0.05));
    const double middle = Exp(-(mu / 0.006) * (mu / 0.006)) + Exp(-(mv / 0.006) * (mv / 0.006));
    const double cross = Exp(-(du * du + dv * dv) / (0.04 * 0.04));
    const double wash = 0.5 + 0.5 * Cos(kTwoPi * u) * Cos(kTwoPi * v);
    const Rgb base = MixRgb(Rgb255(10, 6, 28), Rgb255(26, 10, 52), wash);
    return base + Rgb255(150, 70, 255) * (0.55 * line + 0.25 * halo) + Rgb255(90, 50, 180) * (0.35 * middle)
        + Rgb255(255, 220, 255) * (0.8 * cross);
}

bool WriteRoomPicture(const std::string& path)
{
    Image picture(256, 256);
    FillPixels(picture, [&](int x, int y) { return RoomTexel((x + 0.5) / 256.0, (y + 0.5) / 256.0); });
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteMetaballScene(const std::string& dataDirectory)
{
    return WriteRoomPicture(dataDirectory + "/metaball_room.jpg")
        && WriteLwo(dataDirectory + "/metaball_room.lwo", RoomObject())
        && WriteLws(dataDirectory + "/metaball_scene.lws", MetaballScene());
}

} // namespace

DATAGEN_SCENE("metaball_scene", WriteMetaballScene);

} // namespace datagen
