// "data\credits_scene.lws": the opening of the show. The camera drifts forward through a
// nebula, through three rings of light, while the credits arrive one group after another from
// far ahead: each group's two plates swing open like doors about their left edges as they come,
// hold before the camera, then swing shut and sweep past it. A few far glows drift behind.
//
// What the part does with it decides the authoring:
// - The part clears only the depth buffer: the sky sphere around everything covers the whole
//   view in every frame, or the last frame would show through.
// - It plays the scene at 2.4 frames per timer unit for the slot's 1675 units: the keys run
//   from frame 0 to 4020, 120 frames a second.
// - It sets the camera's zoom to 2.6 (69 degrees) and its aspect to 0.65, and skips every mesh
//   whose bounding sphere is out of view; the plates hold where they fill about half the view's
//   width at that zoom.
// - Texture coordinates come from planar image maps along z, computed in each object's own
//   coordinates before the builder moves the vertices by the pivots: the plates are authored
//   centred, and their pivots, at their left edges, become the hinges they swing about.
// - The sky's spherical map has its seam along the object's -x: the sky is turned so that the
//   seam lies behind the camera, which looks along +z all the way.
// - Hierarchy: a root null rocks the whole flight; each credit group hangs from a carrier null
//   that flies it in; the plates hang from their carrier.
#include "credits_scene_pictures.h"
#include "det_math.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "scene_registry.h"
#include "scenes/motion_key.h"

#include <cmath>
#include <string>
#include <vector>

namespace datagen {
namespace {

constexpr int32_t kLastFrame = 4020;
constexpr double kSkyRadius = 150;
constexpr int kSkySegments = 32, kSkyRings = 16;
// The camera's path along z, nearly uniform: from z -70 at frame 0 to -10 at the end.
constexpr double kCameraStartZ = -70, kCameraEndZ = -10;
// Where a group holds, ahead of the camera, and the plates' size.
constexpr double kHoldDistance = 26;
constexpr float kTitleWidth = 24, kTitleHeight = 6;
constexpr float kNameWidth = 20, kNameHeight = 5;

double CameraZ(double frame) { return kCameraStartZ + (kCameraEndZ - kCameraStartZ) * frame / kLastFrame; }

LwoTexture PlanarAlongZ(const std::string& image, float width, float height)
{
    return {.image = image, .size = {width, height, 1.0f}};
}

LwoSurface GlowSurface(const std::string& name, const LwoTexture& texture)
{
    LwoSurface surface;
    surface.name = name;
    surface.red = surface.green = surface.blue = 255;
    surface.flags = kLwoDoubleSided | kLwoAdditive;
    surface.luminosity = 256;
    surface.diffuse = 256;
    surface.textures.push_back(texture);
    return surface;
}

// A flat rectangle centred on the origin in the z = 0 plane, mapped with the picture.
LwoObject Plate(const std::string& name, const std::string& image, float width, float height)
{
    LwoObject plate;
    const uint16_t surface = plate.AddSurface(GlowSurface(name, PlanarAlongZ(image, width, height)));
    const float x = width / 2, y = height / 2;
    const uint16_t a = plate.AddPoint(-x, -y, 0), b = plate.AddPoint(-x, y, 0);
    const uint16_t c = plate.AddPoint(x, y, 0), d = plate.AddPoint(x, -y, 0);
    plate.AddPolygon({a, b, c}, surface);
    plate.AddPolygon({a, c, d}, surface);
    return plate;
}

// A flat ring of light, its picture laid across it by a planar map.
LwoObject Gate()
{
    constexpr int kSegments = 48;
    constexpr double kInner = 9, kOuter = 11.5;
    LwoObject gate;
    const uint16_t surface =
        gate.AddSurface(GlowSurface("credits_gate", PlanarAlongZ("data\\credits_light.jpg", 2 * kOuter, 2 * kOuter)));
    for (int i = 0; i < kSegments; ++i) {
        const double angle = kTwoPi * i / kSegments;
        gate.AddPoint(static_cast<float>(kInner * Cos(angle)), static_cast<float>(kInner * Sin(angle)), 0);
        gate.AddPoint(static_cast<float>(kOuter * Cos(angle)), static_cast<float>(kOuter * Sin(angle)), 0);
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto inner = [](int k) { return static_cast<uint16_t>(2 * (k % kSegments)); };
        const auto outer = [](int k) { return static_cast<uint16_t>(2 * (k % kSegments) + 1); };
        gate.AddPolygon({inner(i), outer(i), outer(i + 1)}, surface);
        gate.AddPolygon({inner(i), outer(i + 1), inner(i + 1)}, surface);
    }
    return gate;
}

// The sphere around the whole flight, seen from inside: latitude rings from pole to pole.
LwoObject Sky()
{
    LwoObject sky;
    LwoSurface surface;
    surface.name = "credits_sky";
    surface.red = surface.green = surface.blue = 255;
    surface.flags = kLwoDoubleSided;
    surface.luminosity = 256;
    surface.diffuse = 256;
    LwoTexture texture;
    texture.slot = "CTEX";
    texture.projection = "Spherical Image Map";
    texture.image = "data\\credits_sky.jpg";
    texture.flags = kLwoAxisY;
    texture.size = {static_cast<float>(2 * kSkyRadius), static_cast<float>(2 * kSkyRadius),
                    static_cast<float>(2 * kSkyRadius)};
    surface.textures.push_back(texture);
    const uint16_t number = sky.AddSurface(surface);
    const uint16_t top = sky.AddPoint(0, static_cast<float>(kSkyRadius), 0);
    for (int ring = 1; ring < kSkyRings; ++ring) {
        const double polar = kPi * ring / kSkyRings;
        for (int s = 0; s < kSkySegments; ++s) {
            const double around = kTwoPi * s / kSkySegments;
            sky.AddPoint(static_cast<float>(kSkyRadius * Sin(polar) * Cos(around)),
                         static_cast<float>(kSkyRadius * Cos(polar)),
                         static_cast<float>(kSkyRadius * Sin(polar) * Sin(around)));
        }
    }
    const uint16_t bottom = sky.AddPoint(0, static_cast<float>(-kSkyRadius), 0);
    const auto at = [](int ring, int s) {
        return static_cast<uint16_t>(1 + (ring - 1) * kSkySegments + (s % kSkySegments));
    };
    for (int s = 0; s < kSkySegments; ++s) {
        sky.AddPolygon({top, at(1, s + 1), at(1, s)}, number);
        sky.AddPolygon({bottom, at(kSkyRings - 1, s), at(kSkyRings - 1, s + 1)}, number);
    }
    for (int ring = 1; ring + 1 < kSkyRings; ++ring) {
        for (int s = 0; s < kSkySegments; ++s) {
            sky.AddPolygon({at(ring, s), at(ring, s + 1), at(ring + 1, s + 1)}, number);
            sky.AddPolygon({at(ring, s), at(ring + 1, s + 1), at(ring + 1, s)}, number);
        }
    }
    return sky;
}

// A small square whose only use is its size and surface: the builder makes a camera-facing
// glow of it (UnseenByRays), half its diagonal across.
LwoObject Glow()
{
    LwoObject glow;
    LwoSurface surface = GlowSurface("credits_glow", PlanarAlongZ("data\\credits_glow.jpg", 1, 1));
    const uint16_t number = glow.AddSurface(surface);
    const uint16_t a = glow.AddPoint(-5, -5, 0), b = glow.AddPoint(-5, 5, 0);
    const uint16_t c = glow.AddPoint(5, 5, 0), d = glow.AddPoint(5, -5, 0);
    glow.AddPolygon({a, b, c}, number);
    glow.AddPolygon({a, c, d}, number);
    return glow;
}

struct CreditGroup {
    int32_t start;  // first frame of its flight
    int32_t length; // frames until it is past the camera
    float side;     // +1 comes from the right and leaves to the left, -1 the other way
};

// Carrier keys: ahead and off to one side, in at the hold distance, a slow drift while the
// plates are read, then past the camera to the other side. Tension eases into the hold. A group
// waits at its first key until its flight starts, so that key lies beside the camera's path,
// more than 53 degrees off its axis (the view's edge is at about 49, and the camera rocks by 4)
// from the first frame on, while the camera comes up from z -70: far plates in view would shrink
// to unreadable slivers beside the titles being read.
LwsMotion CarrierMotion(const CreditGroup& group)
{
    const int32_t s = group.start, l = group.length;
    const int32_t holdStart = s + l * 35 / 100, holdEnd = s + l * 72 / 100, end = s + l;
    const float side = group.side;
    LwsMotion motion;
    motion.keys = {
        MotionKey(s, {side * 90, 6, static_cast<float>(CameraZ(s) + 10)}, {side * -20, 0, side * 25}),
        MotionKey(holdStart, {side * 1.5f, 0.5f, static_cast<float>(CameraZ(holdStart) + kHoldDistance)}, {0, 0, 0},
                  0.6f),
        MotionKey(holdEnd, {side * -1.5f, -0.5f, static_cast<float>(CameraZ(holdEnd) + kHoldDistance - 4)}, {0, 0, 0},
                  0.6f),
        MotionKey(end, {side * -34, -4, static_cast<float>(CameraZ(end) - 8)}, {side * 25, 0, side * -20}),
    };
    return motion;
}

// A plate's door swing about its hinge: open from edge-on while it comes, flat while held,
// shut to edge-on the other way as it goes. delay staggers the second plate of a group. The
// plate's front turns toward the side the camera is on: the middle while the group comes in
// from its side, the middle again while it leaves to the other one. A heading of +85 turns the
// front toward -x, so a group from the right opens from +85 and one from the left from -85.
LwsMotion DoorMotion(const CreditGroup& group, LwVec hinge, int32_t delay)
{
    const int32_t s = group.start + delay, l = group.length;
    const float swing = 85 * group.side;
    LwsMotion motion;
    motion.keys = {
        MotionKey(s, hinge, {swing, 0, 0}),
        MotionKey(s + l * 33 / 100, hinge, {0, 0, 0}, 0.5f),
        MotionKey(s + l * 70 / 100, hinge, {0, 0, 0}, 0.5f),
        MotionKey(s + l, hinge, {-swing, 0, 0}),
    };
    return motion;
}

void AddCreditGroup(LwsScene& scene, int32_t flight, const CreditGroup& group, int index)
{
    LwsObject carrier;
    carrier.nullName = "credit_carrier";
    carrier.motion = CarrierMotion(group);
    carrier.parent = flight;
    const int32_t carrierItem = scene.Add(carrier);
    struct Line {
        float width, height, y;
        int32_t delay;
    };
    const Line lines[2] = {{kTitleWidth, kTitleHeight, 2.8f, 0}, {kNameWidth, kNameHeight, -3.2f, 40}};
    for (int line = 0; line < 2; ++line) {
        const Line& l = lines[line];
        LwsObject plate;
        plate.file = "data\\credits_plate" + std::to_string(index) + (line == 0 ? "a" : "b") + ".lwo";
        // Hinged at the left edge: the builder moves the vertices so that edge is the origin.
        plate.pivot = LwVec{-l.width / 2, 0, 0};
        plate.motion = DoorMotion(group, {-l.width / 2, l.y, 0}, l.delay);
        plate.parent = carrierItem;
        scene.Add(plate);
    }
}

// Three rings the camera flies through early on, each turning its own way.
void AddGates(LwsScene& scene, int32_t flight)
{
    const float depths[3] = {-64, -57, -50};
    const float turns[3] = {180, -240, 300};
    for (int i = 0; i < 3; ++i) {
        LwsObject gate;
        gate.file = "data\\credits_gate.lwo";
        gate.parent = flight;
        gate.motion.keys = {MotionKey(0, {0, 0, depths[i]}, {0, 0, 0}),
                            MotionKey(kLastFrame, {0, 0, depths[i]}, {0, 0, turns[i]})};
        scene.Add(gate);
    }
}

// Far glows drifting slowly across the sky; sprites take their keys as world positions.
void AddGlows(LwsScene& scene)
{
    const LwVec from[5] = {{-60, 30, 110}, {70, -20, 120}, {20, 50, 125}, {-90, -40, 100}, {100, 45, 90}};
    for (int i = 0; i < 5; ++i) {
        LwsObject glow;
        glow.file = "data\\credits_glow.lwo";
        glow.unseenByRays = true;
        const LwVec to{from[i].x * 0.8f + 10, from[i].y * 0.9f - 5, from[i].z - 20};
        glow.motion.keys = {MotionKey(0, from[i]), MotionKey(kLastFrame, to)};
        scene.Add(glow);
    }
}

LwsMotion CameraMotion()
{
    LwsMotion motion;
    for (int32_t frame = 0; frame <= kLastFrame; frame += 670) {
        const double phase = kTwoPi * frame / kLastFrame;
        motion.keys.push_back(
            MotionKey(frame,
                      {static_cast<float>(2.5 * Sin(phase)), static_cast<float>(1.5 * Sin(2 * phase)),
                       static_cast<float>(CameraZ(frame))},
                      {static_cast<float>(4 * Sin(phase + 1)), static_cast<float>(-2 * Sin(2 * phase)), 0}));
    }
    return motion;
}

LwsScene CreditsScene()
{
    LwsScene scene;
    scene.firstFrame = 0;
    scene.lastFrame = kLastFrame;
    LwsObject flight;
    flight.nullName = "flight";
    flight.motion.keys = {MotionKey(0, {0, 0, 0}, {0, 0, -6}), MotionKey(1340, {0, 0, 0}, {0, 0, 5}),
                          MotionKey(2680, {0, 0, 0}, {0, 0, -4}), MotionKey(kLastFrame, {0, 0, 0}, {0, 0, 6})};
    const int32_t flightItem = scene.Add(flight);
    LwsObject sky;
    sky.file = "data\\credits_sky.lwo";
    // A heading of -90 degrees turns the spherical map's seam (the object's -x) behind the camera.
    sky.motion.keys = {MotionKey(0, {0, 0, 0}, {-90, 0, 0}), MotionKey(kLastFrame, {0, 0, 0}, {-75, 0, 0})};
    scene.Add(sky);
    AddGates(scene, flightItem);
    const CreditGroup groups[kCreditGroupCount] = {{250, 820, 1},   {950, 820, -1}, {1650, 700, 1},
                                                   {2250, 700, -1}, {2850, 700, 1}, {3400, 700, -1}};
    for (int i = 0; i < kCreditGroupCount; ++i)
        AddCreditGroup(scene, flightItem, groups[i], i);
    AddGlows(scene);
    LwsCamera camera;
    camera.motion = CameraMotion();
    scene.Add(camera);
    return scene;
}

bool WritePlates(const std::string& dataDirectory)
{
    for (int i = 0; i < kCreditGroupCount; ++i) {
        const std::string stem = "credits_plate" + std::to_string(i);
        if (!WriteLwo(dataDirectory + "/" + stem + "a.lwo",
                      Plate(stem + "a", "data\\" + stem + "a.jpg", kTitleWidth, kTitleHeight))
            || !WriteLwo(dataDirectory + "/" + stem + "b.lwo",
                         Plate(stem + "b", "data\\" + stem + "b.jpg", kNameWidth, kNameHeight)))
            return false;
    }
    return true;
}

bool WriteCreditsScene(const std::string& dataDirectory)
{
    return WriteCreditsPictures(dataDirectory) && WritePlates(dataDirectory)
        && WriteLwo(dataDirectory + "/credits_sky.lwo", Sky()) && WriteLwo(dataDirectory + "/credits_gate.lwo", Gate())
        && WriteLwo(dataDirectory + "/credits_glow.lwo", Glow())
        && WriteLws(dataDirectory + "/credits_scene.lws", CreditsScene());
}

} // namespace

DATAGEN_SCENE("credits_scene", WriteCreditsScene);

} // namespace datagen
