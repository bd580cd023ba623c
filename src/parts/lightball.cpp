#include "parts/lightball.h"

#include "engine/camera.h"
#include "engine/helper.h"
#include "engine/surface.h"
#include "overlay/overlay_toolkit.h"
#include "parts/glow_surface.h"
#include "parts/lightball_capsule.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"
#include "render/trigonometry.h"

#include <cmath>

namespace {

struct Lightball {
    float partTime = 0;
    QlnRef<QlnSurface> surface;
    QlnRef<QlnHelper> target;
    QlnRef<QlnCamera> camera;
    QlnImage* backImage = nullptr; // its loader's
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Lightball* state = new Lightball();

bool MakeSurface(QlnImageLoader& loader)
{
    QlnImage* image = loader.Load("data\\lightball_texture.jpg");
    if (image == nullptr)
        return false;
    state->surface.Adopt(MakeGlowSurface(image));
    state->surface->SetDiffuseColor({1, 1, 1, 1});
    return true;
}

void MakeCamera()
{
    state->target.Adopt(new QlnHelper());
    QlnHelper* target = state->target.Get();
    target->SetPosition({0, 0, 0});
    state->camera.Adopt(new QlnCamera());
    QlnCamera* camera = state->camera.Get();
    camera->SetZoom(2.2f);
    camera->SetPosition({0, 0, -1});
    camera->SetTarget(target);
    camera->SetAspect(0.65f);
}

// The camera looks from its position at the target, rolled by its bank angle. The part never
// puts the camera in a scene, so the view is set here rather than by a scene's transform pass.
void ApplyCamera(QlnDevice* device)
{
    const QlnCamera* camera = state->camera.Get();
    QlnMatrix view;
    LookAtRoll(view, camera->Position(), state->target->Position(), camera->Rotation().z, QlnVector{0, 1, 0});
    device->SetProjection(camera->Near(), camera->Far(), camera->FieldOfView(), camera->Aspect());
    device->SetViewMatrix(view);
}

void DrawCapsule(QlnDevice* device, uint32_t colour, const lightball::TexCentre& centre)
{
    LitVertex triangle[3];
    for (int32_t i = 0; i < lightball::kSegments; ++i) {
        lightball::NearCapTriangle(i, centre, colour, triangle);
        device->DrawTriangleList(triangle, 3);
        lightball::FarCapTriangle(i, centre, colour, triangle);
        device->DrawTriangleList(triangle, 3);
    }
    LitVertex quad[4];
    for (int32_t j = 0; j < lightball::kSegments; ++j) {
        lightball::WallQuad(j, centre, colour, quad);
        device->DrawTriangleFan(quad, 4);
    }
}

// One pass of the capsule with the light texture centred at phase a, swinging along z with t.
void DrawLightTube(float t, float a)
{
    QlnDevice* device = QlnDevice::Current();
    const uint32_t colour = PackColor(state->surface->DiffuseColor());
    QlnMatrix world;
    SetIdentity(world);
    world[14] = 3.0f * Sine(0.01f * t);
    device->SetWorldMatrix(world);
    ApplyCamera(device);

    device->BeginScene();
    device->PushState();
    device->SetMode(RenderMode::Fog, kFogOff);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    state->surface->Apply();
    DrawCapsule(device, colour, lightball::TexCentreAt(a));
    device->PopState();
    device->EndScene();
}

void DrawBackground(float t, float brightness)
{
    const float w = (Cosine(0.025f * t) + 1.0f) * 16.0f;
    const QlnColor grey{brightness, brightness, brightness, 1};
    state->backImage->DrawQuad(-w, 0, kQlnTargetWidth + w, kQlnTargetHeight, 0, 0, 1, 1, &grey,
                               kQuadAdditive | kQuadBilinear);
}

} // namespace

bool LightballLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Lightball();
    if (!MakeSurface(loader))
        return false;
    MakeCamera();
    state->backImage = loader.Load("data\\lightball_back.jpg");
    return state->backImage != nullptr;
}

void LightballReset() { state->partTime = 0; }

bool LightballRender(float dt)
{
    const float t = state->partTime;
    const QlnColor black{0, 0, 0, 1};
    QlnDevice::Current()->Clear(kClearTarget | kClearDepth, &black);

    QlnHelper* target = state->target.Get();
    target->SetPosition({Sine(0.012f * t), Sine(0.006f * t), target->Position().z});
    DrawLightTube(t, -0.007f * t);
    target->SetPosition({Cosine(0.0065f * (t + 100)), Cosine(0.008f * t), target->Position().z});
    DrawLightTube(t, 0.01f * t);

    const float brightness = (Sine(0.02f * t) + 1.0f) * 0.2f + 0.6f;
    DrawBackground(t, brightness);
    DrawScanLinesDownTinted(dt, brightness);
    state->partTime = t + dt;
    return true;
}
