// "data\3dscene.lws": the set of the 3D scene part, a fire shrine in a round stone hall.
//
// At the origin a stepped base carries a slim column and a bronze brazier whose rim is at height
// 0.65, where the show's smoke fountain starts; its lower ring of puffs (radius 0.5 at 0.75)
// circles just outside the rim. A glowing bronze halo floats at 1.8 inside the upper ring of
// puffs, under an octagonal canopy on four pillars. Eight standing stones ring the shrine, and a
// floor with a mosaic, a wall and a ceiling close the hall all round: the part never clears the
// colour buffer, so every pixel of the view must be drawn by the set each frame. Dark violet fog
// swallows the far wall. A camera on TCB keys circles the shrine once over the part's 2,134 scene
// frames (970 timer units at 2.2 frames each), looking at a null that drifts up and down the
// smoke. Two lights (the brazier's flickering glow and a cold light from above) come along for
// the scene's sake; the show draws its scenes unlit, so the pictures carry the shading.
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

#include <cmath>

namespace datagen {
namespace {

using shapes::Builder;
using shapes::ProfilePoint;

constexpr int kLastFrame = 2134;
constexpr double kHallRadius = 7.0;
constexpr double kHallHeight = 5.0;

LwoTexture Texture(const char* image, const char* projection, uint16_t axis, LwVec size, LwVec centre = {0, 0, 0})
{
    LwoTexture texture;
    texture.image = image;
    texture.projection = projection;
    texture.flags = axis;
    texture.size = size;
    texture.centre = centre;
    return texture;
}

LwoSurface Surface(const char* name, LwoTexture texture, uint16_t flags = 0)
{
    LwoSurface surface;
    surface.name = name;
    surface.red = surface.green = surface.blue = 255;
    surface.diffuse = 256;
    surface.flags = flags;
    surface.textures.push_back(texture);
    return surface;
}

LwoSurface Stone()
{
    return Surface("shrine_stone",
                   Texture("data\\3dscene_stone.jpg", "Cubic Image Map", kLwoAxisY, {1.2f, 1.2f, 1.2f}));
}

// The hall's own blocks are larger than the shrine's.
LwoSurface HallStone()
{
    return Surface("hall_stone", Texture("data\\3dscene_stone.jpg", "Cubic Image Map", kLwoAxisY, {2.6f, 2.6f, 2.6f}));
}

LwoSurface Bronze()
{
    return Surface("shrine_bronze",
                   Texture("data\\3dscene_bronze.jpg", "Cubic Image Map", kLwoAxisY, {0.9f, 0.9f, 0.9f}));
}

LwoObject Floor()
{
    LwoObject floor;
    const float span = float(2 * kHallRadius);
    const Builder to{
        floor,
        floor.AddSurface(Surface(
            "hall_floor", Texture("data\\3dscene_floor.jpg", "Planar Image Map", kLwoAxisY, {span, span, span})))};
    // The air above the floor, seen from inside: every band faces up.
    shapes::AddLathe(to, {{0, 0}, {0.9, 0}, {1.8, 0}, {3.0, 0}, {4.4, 0}, {5.8, 0}, {kHallRadius, 0}}, 48, true);
    return floor;
}

LwoObject Hall()
{
    LwoObject hall;
    const Builder to{hall, hall.AddSurface(HallStone())};
    std::vector<ProfilePoint> profile;
    for (int ring = 0; ring <= 4; ++ring)
        profile.push_back({kHallRadius, kHallHeight * ring / 4});
    for (double r : {5.5, 4.0, 2.5, 1.0, 0.0})
        profile.push_back({r, kHallHeight});
    shapes::AddLathe(to, profile, 48, true);
    return hall;
}

LwoObject Brazier()
{
    LwoObject shrine;
    const Builder stone{shrine, shrine.AddSurface(Stone())};
    // Three octagonal steps and the column, up the outside and across each tread.
    shapes::AddLathe(stone,
                     {{1.0, 0},
                      {1.0, 0.1},
                      {0.78, 0.1},
                      {0.78, 0.2},
                      {0.56, 0.2},
                      {0.56, 0.3},
                      {0.2, 0.3},
                      {0.2, 0.5},
                      {0.16, 0.5},
                      {0.16, 0.52}},
                     8, false);
    const Builder bronze{shrine, shrine.AddSurface(Bronze())};
    // The bowl: out and up from the column to the rim at 0.65, then down into its hollow.
    shapes::AddLathe(
        bronze, {{0.16, 0.5}, {0.3, 0.53}, {0.42, 0.6}, {0.46, 0.65}, {0.4, 0.65}, {0.3, 0.6}, {0.12, 0.57}, {0, 0.57}},
        24, false);
    return shrine;
}

LwoObject Canopy()
{
    LwoObject canopy;
    const Builder stone{canopy, canopy.AddSurface(Stone())};
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + kPi / 2 * i;
        const LwVec at{float(1.35 * Cos(a)), 0, float(1.35 * Sin(a))};
        shapes::AddLathe(stone, {{0.13, 0}, {0.13, 0.12}, {0.09, 0.16}, {0.09, 2.2}, {0.14, 2.3}, {0, 2.3}}, 8, false,
                         at);
    }
    // The roof: its underside from the eaves in, seen from below, then the slope up to the finial.
    shapes::AddLathe(stone, {{0, 2.3}, {1.75, 2.3}, {1.75, 2.42}, {0.9, 2.8}, {0.12, 3.0}, {0.12, 3.25}, {0, 3.3}}, 8,
                     false);
    return canopy;
}

LwoObject Halo()
{
    LwoObject halo;
    // Additive: it glows through the smoke and over the canopy's underside.
    const Builder to{
        halo,
        halo.AddSurface(Surface("halo_glow",
                                Texture("data\\3dscene_bronze.jpg", "Cubic Image Map", kLwoAxisY, {0.5f, 0.5f, 0.5f}),
                                kLwoAdditive))};
    shapes::AddTorus(to, 0.5, 0.03, 48, 8);
    return halo;
}

LwoObject Stones()
{
    LwoObject stones;
    const Builder to{stones, stones.AddSurface(Stone())};
    for (int i = 0; i < 8; ++i) {
        const double a = kTwoPi * i / 8 + 0.2;
        const double height = 2.1 + 0.45 * Sin(2.3 * i);
        const LwVec at{float(4.2 * Cos(a)), 0, float(4.2 * Sin(a))};
        shapes::AddLathe(to, {{0.42, 0}, {0.38, height}, {0.22, height + 0.22}, {0, height + 0.28}}, 5, false, at);
    }
    return stones;
}

LwsObject Object(const char* file)
{
    LwsObject object;
    object.file = file;
    object.motion.keys = {MotionKey(0, {0, 0, 0})};
    return object;
}

LwsEnvelope Flicker()
{
    LwsEnvelope flicker;
    for (int frame = 0, i = 0; frame <= kLastFrame; frame += 40, ++i)
        flicker.keys.push_back({frame, float(0.85 + 0.3 * Sin(1.7 * i) * Sin(0.6 * i + 1)), 0, 0, 0, false});
    return flicker;
}

LwsScene ShrineScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kLastFrame;
    scene.ambientColour = {60, 50, 80};
    scene.ambientIntensity = 0.25f;
    for (const char* file : {"data\\3dscene_floor.lwo", "data\\3dscene_hall.lwo", "data\\3dscene_brazier.lwo",
                             "data\\3dscene_canopy.lwo", "data\\3dscene_halo.lwo", "data\\3dscene_stones.lwo"})
        scene.Add(Object(file));

    // The camera's focus rides up the smoke and down again.
    LwsObject focus;
    focus.nullName = "Focus";
    focus.motion.keys = {MotionKey(0, {0, 0.8f, 0}), MotionKey(700, {0, 1.5f, 0}), MotionKey(1300, {0, 1.0f, 0}),
                         MotionKey(1800, {0, 1.7f, 0}), MotionKey(kLastFrame, {0, 1.2f, 0})};
    const int32_t target = scene.Add(focus);

    LwsCamera camera;
    camera.target = target;
    camera.zoom = LwsValue(2.4f);
    camera.motion.keys = {MotionKey(0, {0.3f, 0.9f, -2.5f}),
                          MotionKey(380, {2.5f, 1.5f, -2.3f}, {0, 0, 4}),
                          MotionKey(800, {3.5f, 2.6f, 1.0f}, {0, 0, -3}),
                          MotionKey(1200, {0.7f, 1.3f, 3.2f}, {0, 0, 2}),
                          MotionKey(1620, {-3.0f, 0.8f, 1.7f}, {0, 0, -5}),
                          MotionKey(2000, {-2.4f, 1.9f, -2.5f}, {0, 0, 1}),
                          MotionKey(kLastFrame, {-1.8f, 2.1f, -2.9f})};
    for (LwsMotionKey& key : camera.motion.keys)
        key.tension = -0.2f; // a little more swing through the keys than plain splines
    camera.motion.keys.front().tension = camera.motion.keys.back().tension = 0.5f;
    scene.Add(camera);

    LwsLight glow;
    glow.type = 1;
    glow.colour = {255, 150, 70};
    glow.intensity = LwsValue(Flicker());
    glow.range = LwsValue(6.0f);
    glow.falloff = true;
    glow.motion.keys = {MotionKey(0, {0, 0.9f, 0})};
    scene.Add(glow);

    LwsLight moon;
    moon.type = 0;
    moon.colour = {150, 170, 255};
    moon.intensity = LwsValue(0.45f);
    moon.motion.keys = {MotionKey(0, {0, 4.5f, 0}, {30, 60, 0})};
    scene.Add(moon);

    LwsFog fog;
    fog.type = 1;
    fog.colour = {16, 10, 26};
    fog.minDistance = LwsValue(2.5f);
    fog.maxDistance = LwsValue(10.0f);
    scene.fog = fog;
    return scene;
}

// Square flagstones, four by four, each a little different in tone, in dark mortar. Tiles
// seamlessly, and looks the same turned a quarter, as the cubic maps turn it on some faces.
Rgb StoneTexel(int x, int y)
{
    const double u = x / 64.0, v = y / 64.0; // 4 stones across 256 pixels
    const int cu = int(std::floor(u)), cv = int(std::floor(v));
    const double fu = u - cu, fv = v - cv;
    const double edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
    const double mortar = 1.0 - SmoothStep(0.02, 0.06, edge);
    const double grain = TiledFractalNoise(x / 16.0, y / 16.0, 16, 4, 5u);
    const double tone = 0.8 + 0.25 * Sin(12.9898 * ((cu & 3) + 1) + 78.233 * ((cv & 3) + 1));
    const double chamfer = SmoothStep(0.05, 0.16, edge);
    const Rgb stone = Rgb255(150, 132, 118) * (tone * (0.65 + 0.5 * grain) * (0.7 + 0.3 * chamfer));
    return MixRgb(stone, Rgb255(30, 24, 26), mortar);
}

// A round mosaic: rings of tesserae round a scorched centre, with sixteen rays between them.
Rgb FloorTexel(int x, int y, int size)
{
    const double u = (x + 0.5) / size * 2 - 1, v = (y + 0.5) / size * 2 - 1;
    const double r = std::sqrt(u * u + v * v);
    const double a = Atan2(v, u);
    const double grain = TiledFractalNoise(x / 20.0, y / 20.0, size / 20, 3, 9u);
    const double rings = 0.5 + 0.5 * Cos(kTwoPi * r * 9);
    const double rays = Pow(0.5 + 0.5 * Cos(16 * a), 6.0) * SmoothStep(0.12, 0.3, r) * (1 - SmoothStep(0.6, 0.75, r));
    const double cells = 0.8 + 0.2 * Cos(kTwoPi * r * 40) * Cos(a * 90);
    Rgb colour = MixRgb(Rgb255(70, 60, 58), Rgb255(150, 120, 90), rings * 0.6) * cells;
    colour = colour + Rgb255(190, 130, 60) * (0.6 * rays);
    const double scorch = Exp(-r * r / 0.01);
    colour = colour * (1 - 0.8 * scorch) + Rgb255(255, 120, 30) * (0.5 * Exp(-r * r / 0.002));
    return colour * (0.7 + 0.45 * grain);
}

// Hammered bronze with streaks, warm and bright.
Rgb BronzeTexel(int x, int y)
{
    const double n = TiledFractalNoise(x / 32.0, y / 32.0, 8, 4, 17u);
    const double streak = 0.5 + 0.5 * Sin(kTwoPi * (y / 256.0) * 6 + 3 * n);
    return MixRgb(Rgb255(110, 64, 26), Rgb255(255, 196, 110), 0.3 + 0.5 * streak * n + 0.2 * n);
}

template <typename Texel>
bool WritePicture(const std::string& path, int size, Texel texel)
{
    Image picture(size, size);
    FillPixels(picture, texel);
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteShrineScene(const std::string& dataDirectory)
{
    const std::string at = dataDirectory + "/";
    return WritePicture(at + "3dscene_stone.jpg", 256, StoneTexel)
        && WritePicture(at + "3dscene_floor.jpg", 512, [](int x, int y) { return FloorTexel(x, y, 512); })
        && WritePicture(at + "3dscene_bronze.jpg", 256, BronzeTexel) && WriteLwo(at + "3dscene_floor.lwo", Floor())
        && WriteLwo(at + "3dscene_hall.lwo", Hall()) && WriteLwo(at + "3dscene_brazier.lwo", Brazier())
        && WriteLwo(at + "3dscene_canopy.lwo", Canopy()) && WriteLwo(at + "3dscene_halo.lwo", Halo())
        && WriteLwo(at + "3dscene_stones.lwo", Stones()) && WriteLws(at + "3dscene.lws", ShrineScene());
}

} // namespace

DATAGEN_SCENE("3dscene", WriteShrineScene);

} // namespace datagen
