#include "parts/scene3d.h"

#include "engine/camera.h"
#include "engine/fountain.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/lws_reader.h"
#include "overlay/overlay_toolkit.h"
#include "parts/billboard_quad.h"
#include "parts/scene3d_puffs.h"
#include "parts/scene_file.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"

using scene3d::kPuffCount;

namespace {

constexpr int32_t kSmokeFlags = kQlnSurfaceDoubleSided | kQlnSurfaceAdditive | kQlnSurfaceColorTexture;
constexpr int32_t kFountainParticles = 110;
constexpr float kFramesPerUnit = 2.2f;

struct Scene3d {
    float partTime = 0;
    SceneRef scene;
    QlnRef<QlnFountain> fountain;
    QlnRef<QlnSprite> puffs[kPuffCount];
    QlnRef<QlnSurface> puffSurface;
    QlnRef<QlnSurface> smokeSurface;
    QlnImage* backImage = nullptr; // its loader's
    // The puff being drawn, reused for every puff.
    LitVertex quad[4];
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Scene3d* state = new Scene3d();

// A surface with the smoke flags whose colour texture holds the image; the surface keeps the
// only reference to the texture, and the image stays the loader's.
QlnSurface* MakeSmokeSurface(QlnImage* image)
{
    auto* texture = new QlnTexture();
    texture->SetImage(image);
    auto* surface = new QlnSurface();
    surface->SetColorTexture(texture);
    texture->Release();
    surface->SetFlags(kSmokeFlags);
    return surface;
}

void MakePuffs()
{
    for (QlnRef<QlnSprite>& puff : state->puffs) {
        puff.Adopt(new QlnSprite());
        puff->SetSurface(state->puffSurface.Get());
        puff->SetSize(0.1f);
        puff->SetColor({1, 1, 1, 1});
    }
}

bool ReadScene(QlnImageLoader& loader)
{
    auto* reader = new QlnLwsReader();
    const bool read = reader->Read("data\\3dscene.lws");
    if (read) {
        state->scene.Adopt(new QlnScene());
        // A scene that builds only partly (an object file missing) still plays.
        reader->BuildScene(state->scene.Get(), &loader);
    }
    reader->Release();
    // The part looks through the scene's first camera.
    if (!read || state->scene->CameraCount() < 1)
        return false;
    state->scene->Camera(0)->SetAspect(0.65f);
    for (int32_t m = 0; m < state->scene->MeshCount(); ++m)
        state->scene->Mesh(m)->SetFlags(state->scene->Mesh(m)->Flags() | kQlnMeshCullSphere);
    return true;
}

void AddFountain()
{
    state->fountain.Adopt(new QlnFountain(kFountainParticles));
    state->fountain->SetSurface(state->smokeSurface.Get());
    state->fountain->SetPosition({0, 0.65f, 0});
    state->scene->AddParticleSystem(state->fountain.Get());
    state->scene->AddRoot(state->fountain.Get());
}

// Every puff as a quad facing the camera: the inverse view with the puff's position as its
// translation. All puffs share puff 0's surface and colour.
void DrawRing(QlnMatrix& billboard, uint32_t colour)
{
    QlnDevice* device = QlnDevice::Current();
    // Only drawn: the caller puts the device's state back.
    if (!device->IsDrawing())
        return;
    for (const QlnRef<QlnSprite>& puff : state->puffs) {
        billboard[12] = puff->Position().x;
        billboard[13] = puff->Position().y;
        billboard[14] = puff->Position().z;
        device->SetWorldMatrix(billboard);
        FillBillboardQuad(puff->Size(), colour, state->quad);
        device->DrawTriangleFan(state->quad, 4);
    }
}

void DrawPuffRings(float t)
{
    for (int32_t k = 0; k < kPuffCount; ++k) {
        state->puffs[k]->SetPosition(scene3d::LowerPuffPosition(k, t));
        state->puffs[k]->SetSize(scene3d::PuffSize(k, t));
    }
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->BeginScene();
    state->scene->Camera(0)->Apply();
    state->puffs[0]->Surface()->Apply();
    const QlnMatrix view = device->GetViewMatrix();
    device->SetMode(RenderMode::ZWrite, kZWriteOff);
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    QlnMatrix billboard;
    Invert(billboard, view);
    const uint32_t colour = PackColor(state->puffs[0]->Color());
    DrawRing(billboard, colour);
    for (int32_t k = 0; k < kPuffCount; ++k)
        state->puffs[k]->SetPosition(scene3d::UpperPuffPosition(k, t));
    DrawRing(billboard, colour);
    device->EndScene();
    device->PopState();
}

} // namespace

namespace scene3d {

QlnScene* Scene() { return state->scene.Get(); }
QlnFountain* Fountain() { return state->fountain.Get(); }

} // namespace scene3d

bool Scene3dLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Scene3d();
    QlnImage* puffImage = loader.Load("data\\3dscene_smoke2.jpg");
    if (puffImage == nullptr)
        return false;
    state->puffSurface.Adopt(MakeSmokeSurface(puffImage));
    MakePuffs();
    if (!ReadScene(loader))
        return false;
    state->backImage = loader.Load("data\\3dscene_back.jpg");
    if (state->backImage == nullptr)
        return false;
    QlnImage* smokeImage = loader.Load("data\\3dscene_smoke.jpg");
    if (smokeImage == nullptr)
        return false;
    state->smokeSurface.Adopt(MakeSmokeSurface(smokeImage));
    AddFountain();
    return true;
}

void Scene3dReset()
{
    state->partTime = 0;
    if (state->fountain)
        state->fountain->ResetParticles();
}

bool Scene3dRender(float dt)
{
    const float t = state->partTime;
    QlnDevice::Current()->ClearDepth();
    state->scene->UpdateAndRender(kFramesPerUnit * t);

    const scene3d::Sway sway = scene3d::BackgroundSway(t);
    const float b = sway.brightness, d = sway.overhang;
    const QlnColor grey{b, b, b, 1};
    state->backImage->DrawQuad(-d, 0, kQlnTargetWidth + d, kQlnTargetHeight, 0, 0, 1, 1, &grey,
                               kQuadAdditive | kQuadBilinear);
    DrawPuffRings(t);
    DrawScanLinesUpTinted(dt, 0.95f * b);
    state->partTime = t + dt;
    return true;
}
