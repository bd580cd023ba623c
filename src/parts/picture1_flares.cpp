#include "parts/picture1_flares.h"

#include "engine/camera.h"
#include "engine/helper.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "overlay/overlay_toolkit.h"
#include "parts/billboard_quad.h"
#include "parts/glow_surface.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"
#include "render/trigonometry.h"

#include <cmath>

using picture1_flares::kFlareCount;

namespace {

constexpr int32_t kLargeEvery = 50; // the counter value a flare must exceed to be large

struct Picture1Flares {
    float partTime = 0;
    float flareGrey = 1;
    QlnImage* picture = nullptr; // its loader's
    QlnRef<QlnSurface> flareSurface;
    QlnRef<QlnHelper> target;
    QlnRef<QlnCamera> camera;
    QlnRef<QlnSprite> flares[kFlareCount];
    // The billboard being drawn, reused for every flare.
    LitVertex quad[4];
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Picture1Flares* state = new Picture1Flares();

void MakeCamera()
{
    state->target.Adopt(new QlnHelper());
    state->camera.Adopt(new QlnCamera());
    state->camera->SetTarget(state->target.Get());
    state->camera->SetPosition({0, 0, -5});
}

void MakeFlares()
{
    float sizes[kFlareCount];
    picture1_flares::FlareSizes(sizes);
    for (int32_t k = 0; k < kFlareCount; ++k) {
        state->flares[k].Adopt(new QlnSprite());
        state->flares[k]->SetSurface(state->flareSurface.Get());
        state->flares[k]->SetSize(sizes[k]);
        state->flares[k]->SetPosition({0.5f * static_cast<float>(k), 0, 0});
    }
}

void MoveFlares(float t)
{
    const QlnColor grey{state->flareGrey, state->flareGrey, state->flareGrey, 1};
    for (int32_t k = 0; k < kFlareCount; ++k) {
        state->flares[k]->SetPosition(picture1_flares::FlarePosition(k, t));
        state->flares[k]->SetColor(grey);
    }
}

// Every flare as a quad in the camera's plane: the inverse view turns it toward the camera and
// the flare's position replaces its translation. All flares share flare 0's surface and colour.
void DrawFlares()
{
    QlnDevice* device = QlnDevice::Current();
    // Only drawn, and the device's state is put back.
    if (!device->IsDrawing())
        return;
    device->PushState();
    device->BeginScene();
    state->camera->Apply();
    state->flares[0]->Surface()->Apply();
    device->SetMode(RenderMode::ZWrite, kZWriteOff);
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetMode(RenderMode::Lighting, kLightingOff);

    QlnMatrix billboard;
    Invert(billboard, device->GetViewMatrix());
    const uint32_t colour = PackColor(state->flares[0]->Color());
    for (const QlnRef<QlnSprite>& flare : state->flares) {
        billboard[12] = flare->Position().x;
        billboard[13] = flare->Position().y;
        billboard[14] = flare->Position().z;
        device->SetWorldMatrix(billboard);
        FillBillboardQuad(flare->Size(), colour, state->quad);
        device->DrawTriangleFan(state->quad, 4);
    }
    device->EndScene();
    device->PopState();
}

} // namespace

namespace picture1_flares {

void FlareSizes(float sizes[kFlareCount])
{
    int32_t counter = 0;
    for (int32_t k = 0; k < kFlareCount; ++k) {
        sizes[k] = kSmallSize;
        ++counter;
        if (counter > kLargeEvery) {
            sizes[k] = kLargeSize;
            counter = 0;
        }
    }
}

QlnVector FlarePosition(int32_t k, float t)
{
    const float i = static_cast<float>(k);
    return {2.0f * Sine(0.012f * (64.0f * i + t)), 2.5f * Cosine(0.009f * (32.0f * i + t)),
            3.5f * Cosine(0.014f * (92.0f * i + 139.0f + t))};
}

} // namespace picture1_flares

bool Picture1FlaresLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Picture1Flares();
    state->picture = loader.Load("data\\picture1_pic.jpg");
    if (state->picture == nullptr)
        return false;
    QlnImage* flareImage = loader.Load("data\\picture1_flare.jpg");
    if (flareImage == nullptr)
        return false;
    state->flareSurface.Adopt(MakeGlowSurface(flareImage));
    MakeCamera();
    MakeFlares();
    return true;
}

void Picture1FlaresReset()
{
    state->partTime = 0;
    state->flareGrey = 1;
}

bool Picture1FlaresRender(float dt)
{
    const float t = state->partTime;
    const float g = 0.35f * t;
    const float h = 0.75f * g;
    const QlnColor black{0, 0, 0, 1};
    QlnDevice::Current()->Clear(kClearTarget | kClearDepth, &black);
    state->picture->DrawQuad(-g, -h, kQlnTargetWidth + g, kQlnTargetHeight + h, 0, 0, 1, 1, nullptr, kQuadBilinear);

    state->flareGrey = (Sine(0.01f * t) + 1.0f) * 0.2f + 0.6f;
    MoveFlares(t);
    state->camera->SetRotation({0, 0, 4.0f * Sine(0.004f * t)});
    QlnMatrix identity;
    SetIdentity(identity);
    state->camera->Transform(identity);
    DrawFlares();

    DrawScanLinesAlternate(dt);
    state->partTime = t + dt;
    return true;
}
