#include "parts/credits_scene.h"

#include "engine/camera.h"
#include "engine/helper.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/show_singletons.h"
#include "parts/credits_scene_tunnel.h"
#include "parts/glow_surface.h"
#include "parts/scene_file.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image_loader.h"

#include <cmath>

namespace credits_scene {

float NextFadeOpacity(float opacity, float delta)
{
    const float next = opacity - 0.005f * delta;
    return next < 0 ? 0 : next;
}

} // namespace credits_scene

namespace {

float partTime = 0;
float fadeOpacity = 1;
QlnScene* scene = nullptr;
QlnSurface* lightSurface = nullptr;
QlnCamera* tunnelCamera = nullptr;
QlnHelper* tunnelTarget = nullptr;
// The tunnel segment being drawn.
LitVertex quad[4];

// Load runs once in the show; a further load (tests) first drops what the last one made.
void ReleaseLoaded()
{
    ReleaseScene(scene);
    QlnReleaseAndClear(lightSurface);
    QlnReleaseAndClear(tunnelCamera);
    QlnReleaseAndClear(tunnelTarget);
}

bool ReadScene(QlnImageLoader* loader)
{
    scene = new QlnScene();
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

void MakeTunnelCamera()
{
    tunnelTarget = new QlnHelper();
    tunnelTarget->SetPosition({0, 0, 300});
    tunnelCamera = new QlnCamera();
    tunnelCamera->SetPosition({0, 0, -20});
    tunnelCamera->SetTarget(tunnelTarget);
    tunnelCamera->SetFar(2048);
    tunnelCamera->SetAspect(0.65f);
    tunnelCamera->SetZoom(3.2f);
}

void ApplyTunnelCamera()
{
    QlnMatrix identity;
    SetIdentity(identity);
    tunnelCamera->Animate(partTime);
    tunnelTarget->Animate(partTime);
    tunnelCamera->Transform(identity);
    tunnelTarget->Transform(identity);
    tunnelCamera->Apply();
}

// One tunnel at phase a, swung sideways by the sway with offset x. Drawn without fog and
// without depth testing, so it brightens the scene wherever it passes over it.
void DrawTunnel(float a, float x)
{
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->BeginScene();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    ApplyTunnelCamera();
    // The first angle, -20 radians, tips the tunnel's axis well away from the view direction.
    QlnMatrix turn;
    RotationXYZ(turn, -20, light_tunnel::Sway(partTime, x), 0);
    device->SetWorldMatrix(turn);
    lightSurface->Apply();
    for (int32_t b = 0; b < light_tunnel::kRingSteps; b += light_tunnel::kRingStride) {
        for (int32_t band = 0; band < light_tunnel::kBands; ++band) {
            light_tunnel::Quad(a, b, band, quad);
            device->DrawTriangleFan(quad, 4);
        }
    }
    device->EndScene();
    device->PopState();
}

} // namespace

bool CreditsLoad()
{
    ReleaseLoaded();
    QlnImageLoader* loader = ShowImageLoader();
    if (loader == nullptr || !ReadScene(loader))
        return false;
    QlnImage* image = loader->Load("data\\credits_light.jpg");
    if (image == nullptr)
        return false;
    lightSurface = MakeGlowSurface(image);
    MakeTunnelCamera();
    return true;
}

void CreditsReset()
{
    partTime = 0;
    fadeOpacity = 1;
}

bool CreditsRender()
{
    const float t = partTime;
    const float dt = ShowTimer()->Delta();
    QlnDevice::Current()->ClearDepth();
    scene->UpdateAndRender(credits_scene::kFramesPerUnit * t);
    DrawTunnel(0.007f * t, credits_scene::kFirstSwayOffset);
    DrawTunnel(0.009f * (223 - t), credits_scene::kSecondSwayOffset);
    if (fadeOpacity > 0) {
        DrawFade(fadeOpacity);
        fadeOpacity = credits_scene::NextFadeOpacity(fadeOpacity, dt);
    }
    partTime = t + dt;
    return true;
}
