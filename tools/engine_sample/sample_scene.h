// The engine sample's scene, built in code: three cubes and an additive glow plate under a
// turning helper, a camera that circles while it looks at the helper, a fountain, a sprite and
// fog. Header-only so the engine tests can render the same scene the sample tool writes out.
#pragma once

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/fountain.h"
#include "engine/helper.h"
#include "engine/keyframes.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "render/device.h"
#include "render/image.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace engine_sample {

// Frames of the sample's loop: the helper turns once and the camera circles back to its start.
constexpr float kLoopFrames = 120;
constexpr QlnColor kBackground{0.18f, 0.08f, 0.05f, 1}; // b, g, r: a dark blue

struct SampleKey {
    float time;
    float values[3];
};

// A three-channel channel through the given keys.
inline QlnKeyframes* MakeChannel(std::initializer_list<SampleKey> keys)
{
    auto* channel = new QlnKeyframes(QlnKeyframes::kKeyframeName, static_cast<int32_t>(keys.size()), 3);
    int32_t i = 0;
    for (const SampleKey& key : keys) {
        channel->Key(i).time = key.time;
        for (int32_t j = 0; j < 3; ++j)
            channel->Key(i).values[j] = key.values[j];
        ++i;
    }
    return channel;
}

// A cube of half-edge 1 with its own four vertices per side, each side a shade of colour.
inline QlnMesh* MakeCube(QlnSurface* surface, const QlnColor& colour)
{
    static const float kSides[6][4][3] = {
        {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}, // front (-z)
        {{1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}},     // back
        {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}}, // left
        {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},     // right
        {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},     // top
        {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}, // bottom
    };
    static const float kShades[6] = {1.0f, 0.55f, 0.7f, 0.85f, 0.95f, 0.4f};
    auto* mesh = new QlnMesh;
    mesh->Allocate(24, 12);
    mesh->AddSurface(surface);
    for (int32_t side = 0; side < 6; ++side) {
        QlnColor shaded;
        ScaleColor(shaded, colour, kShades[side]);
        shaded.a = 1;
        for (int32_t corner = 0; corner < 4; ++corner) {
            LitVertex& v = mesh->Vertex(side * 4 + corner);
            v.x = kSides[side][corner][0];
            v.y = kSides[side][corner][1];
            v.z = kSides[side][corner][2];
            v.color = PackColor(shaded);
        }
        const int32_t base = side * 4;
        mesh->Face(side * 2) = QlnFace{base, base + 1, base + 2, 0, 0, 0, 0, 0, 0, surface};
        mesh->Face(side * 2 + 1) = QlnFace{base, base + 2, base + 3, 0, 0, 0, 0, 0, 0, surface};
    }
    mesh->ComputeNormals();
    mesh->ComputeBound();
    return mesh;
}

// A flat square in the xz plane, drawn additively in the second pass.
inline QlnMesh* MakeGlowPlate(QlnSurface* surface)
{
    auto* mesh = new QlnMesh;
    mesh->Allocate(4, 2);
    mesh->AddSurface(surface);
    const float corners[4][2] = {{-5, -5}, {-5, 5}, {5, 5}, {5, -5}};
    for (int32_t i = 0; i < 4; ++i) {
        LitVertex& v = mesh->Vertex(i);
        v.x = corners[i][0];
        v.z = corners[i][1];
        v.color = PackArgb(1, 0.25f, 0.2f, 0.6f);
    }
    mesh->Face(0) = QlnFace{0, 1, 2, 0, 0, 0, 0, 0, 0, surface};
    mesh->Face(1) = QlnFace{0, 2, 3, 0, 0, 0, 0, 0, 0, surface};
    mesh->ComputeNormals();
    mesh->ComputeBound();
    return mesh;
}

// A soft white spot fading to black at its rim, for additive glows; null without a device.
inline QlnImage* MakeGlowImage()
{
    constexpr int32_t kSize = 64;
    auto* image = new QlnImage;
    if (!image->Create(kSize, kSize)) {
        image->Release();
        return nullptr;
    }
    static uint32_t pixels[kSize * kSize];
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float fall = std::fmax(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            const uint32_t level = static_cast<uint32_t>(255 * fall);
            pixels[y * kSize + x] = 0xFF000000u | level << 16 | level << 8 | level;
        }
    image->Texture()->Upload(pixels);
    return image;
}

inline QlnSurface* MakeSurface(const char* name, int32_t flags)
{
    auto* surface = new QlnSurface(name);
    surface->SetFlags(flags);
    return surface;
}

// Adds a cube under the hub at position with a spin channel of its own.
inline void AddCube(QlnScene* scene, QlnHelper* hub, QlnSurface* surface, const QlnColor& colour,
                    const QlnVector& position, float spin)
{
    QlnMesh* cube = MakeCube(surface, colour);
    cube->SetParent(hub);
    cube->SetPosition(position);
    cube->SetFlags(kQlnMeshCullSphere);
    QlnKeyframes* rotation = MakeChannel({{0, {0, 0, 0}}, {kLoopFrames, {spin, 2 * spin, 0}}});
    cube->SetRotationChannel(rotation);
    rotation->Release();
    scene->AddMesh(cube);
    cube->Release();
}

// The whole sample; the caller owns the one reference it returns.
inline QlnScene* BuildScene()
{
    auto* scene = new QlnScene;
    QlnSurface* solid = MakeSurface("solid", 0);
    QlnSurface* glow = MakeSurface("glow", kQlnSurfaceDoubleSided | kQlnSurfaceAdditive);
    // Sprites and particles: double-sided, additive, with the glow picture.
    QlnSurface* spark = MakeSurface("spark", kQlnSurfaceDoubleSided | kQlnSurfaceAdditive | kQlnSurfaceColorTexture);
    if (QlnImage* image = MakeGlowImage()) {
        auto* texture = new QlnTexture("glow");
        texture->SetImage(image);
        spark->SetColorTexture(texture);
        texture->Release();
        image->Release();
    }
    scene->AddSurface(solid);
    scene->AddSurface(glow);
    scene->AddSurface(spark);

    auto* hub = new QlnHelper("hub");
    QlnKeyframes* turn =
        MakeChannel({{0, {0, 0, 0}}, {kLoopFrames / 2, {0, 3.1415927f, 0}}, {kLoopFrames, {0, 6.2831853f, 0}}});
    hub->SetRotationChannel(turn);
    turn->Release();
    scene->AddHelper(hub);
    scene->AddRoot(hub);

    AddCube(scene, hub, solid, QlnColor{0.2f, 0.5f, 1.0f, 1}, {3, 0, 0}, 3.1415927f);
    AddCube(scene, hub, solid, QlnColor{1.0f, 0.6f, 0.2f, 1}, {-3, 0, 0}, -3.1415927f);
    AddCube(scene, hub, solid, QlnColor{0.3f, 0.9f, 0.4f, 1}, {0, 0.5f, 3.5f}, 6.2831853f);
    QlnMesh* plate = MakeGlowPlate(glow);
    plate->SetParent(hub);
    plate->SetPosition({0, -1.5f, 0});
    scene->AddMesh(plate);
    plate->Release();

    auto* camera = new QlnCamera("eye");
    camera->SetAspect(0.75f);
    camera->SetFar(60);
    camera->SetTarget(hub);
    QlnKeyframes* path = MakeChannel({{0, {0, 4, -13}}, {kLoopFrames / 2, {4, 6, -11}}, {kLoopFrames, {0, 4, -13}}});
    camera->SetPositionChannel(path);
    path->Release();
    scene->AddCamera(camera);
    scene->AddRoot(camera);

    auto* fountain = new QlnFountain(110);
    fountain->SetPosition({-2.5f, 1.0f, -5});
    fountain->ResetParticles();
    // Run the fountain for a while so the first frame shows particles of every age.
    for (int32_t t = 1; t <= 300; ++t)
        fountain->Animate(static_cast<float>(t));
    fountain->SetLastTime(0);
    fountain->SetSurface(spark);
    scene->AddParticleSystem(fountain);
    scene->AddRoot(fountain);

    auto* sprite = new QlnSprite;
    sprite->SetPosition({0, 2.5f, 0});
    sprite->SetSize(1.6f);
    sprite->SetColor(QlnColor{0.3f, 0.7f, 1.0f, 1});
    sprite->SetSurface(spark);
    scene->AddParticleSystem(sprite);
    scene->AddRoot(sprite);

    auto* fog = new QlnFog;
    fog->SetColor(kBackground);
    fog->SetStart(9);
    fog->SetEnd(26);
    scene->SetFog(fog);

    for (QlnObject* object :
         {static_cast<QlnObject*>(solid), static_cast<QlnObject*>(glow), static_cast<QlnObject*>(spark),
          static_cast<QlnObject*>(hub), static_cast<QlnObject*>(camera), static_cast<QlnObject*>(fountain),
          static_cast<QlnObject*>(sprite), static_cast<QlnObject*>(fog)})
        object->Release();
    return scene;
}

// Clears the target to the fog colour and draws the scene at time (in frames).
inline void RenderFrame(QlnDevice& device, QlnScene* scene, float time)
{
    device.Clear(kClearTarget | kClearDepth, &kBackground);
    scene->UpdateAndRender(time);
}

} // namespace engine_sample
