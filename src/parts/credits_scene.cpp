#include "parts/credits_scene.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "overlay/overlay_toolkit.h"
#include "parts/ring_tunnel.h"
#include "parts/scene_file.h"
#include "render/device.h"
#include "render/image_loader.h"
#include "render/trigonometry.h"

#include <cmath>

namespace credits_scene {

float NextFadeOpacity(float opacity, float delta)
{
    const float next = opacity - 0.005f * delta;
    return next < 0 ? 0 : next;
}

float TunnelSway(float partTime, float offset) { return 4 * Sine(0.003f * (partTime + offset)); }

} // namespace credits_scene

namespace {

struct Credits {
    float partTime = 0;
    float fadeOpacity = 1;
    SceneRef scene;
    ring_tunnel::View tunnel;
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Credits* state = new Credits();

bool ReadScene(QlnImageLoader& loader)
{
    state->scene.Adopt(new QlnScene());
    QlnScene* scene = state->scene.Get();
    const bool built = ReadSceneFile("data\\credits_scene.lws", loader, scene);
    // The part restyles the first camera: a scene without one is unusable.
    if (!built || scene->CameraCount() < 1)
        return false;
    for (int32_t m = 0; m < scene->MeshCount(); ++m)
        scene->Mesh(m)->SetFlags(scene->Mesh(m)->Flags() | kQlnMeshCullSphere);
    scene->Camera(0)->SetZoom(2.6f);
    scene->Camera(0)->SetAspect(0.65f);
    return true;
}

// Two tunnels, each swung sideways by its sway. Drawn without fog and without depth testing, so
// they brighten the scene wherever they pass over it.
void DrawTunnels(float t)
{
    // The first angle, -20 radians, tips the tunnel's axis well away from the view direction.
    QlnMatrix turn;
    RotationXYZ(turn, -20, credits_scene::TunnelSway(t, credits_scene::kFirstSwayOffset), 0);
    ring_tunnel::Draw(state->tunnel, t, 0.007f * t, turn);
    RotationXYZ(turn, -20, credits_scene::TunnelSway(t, credits_scene::kSecondSwayOffset), 0);
    ring_tunnel::Draw(state->tunnel, t, 0.009f * (223 - t), turn);
}

void DrawFadeIn(float dt)
{
    if (state->fadeOpacity > 0) {
        DrawFade(state->fadeOpacity);
        state->fadeOpacity = credits_scene::NextFadeOpacity(state->fadeOpacity, dt);
    }
}

} // namespace

bool CreditsLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Credits();
    if (!ReadScene(loader))
        return false;
    QlnImage* image = loader.Load("data\\credits_light.jpg");
    if (image == nullptr)
        return false;
    ring_tunnel::MakeView(state->tunnel, -20, 300, image);
    // The surface is double-sided, so the first band's other winding changes nothing on screen.
    state->tunnel.firstBand = ring_tunnel::QuadStart::Q;
    return true;
}

void CreditsReset()
{
    state->partTime = 0;
    state->fadeOpacity = 1;
}

bool CreditsRender(float dt)
{
    const float t = state->partTime;
    QlnDevice::Current()->ClearDepth();
    state->scene->UpdateAndRender(credits_scene::kFramesPerUnit * t);
    DrawTunnels(t);
    DrawFadeIn(dt);
    state->partTime = t + dt;
    return true;
}
