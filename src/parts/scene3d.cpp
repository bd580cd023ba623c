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
#include "overlay/show_singletons.h"
#include "parts/billboard_quad.h"
#include "parts/scene3d_puffs.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

using scene3d::kPuffCount;

namespace {

constexpr int32_t kSmokeFlags = kQlnSurfaceDoubleSided | kQlnSurfaceAdditive | kQlnSurfaceColorTexture;
constexpr int32_t kFountainParticles = 110;
constexpr float kFramesPerUnit = 2.2f;

float partTime = 0;
QlnScene* scene = nullptr;
QlnFountain* fountain = nullptr;
QlnSprite* puffs[kPuffCount] = {};
QlnSurface* puffSurface = nullptr;
QlnSurface* smokeSurface = nullptr;
QlnImage* backImage = nullptr;
// The puff being drawn, reused for every puff.
LitVertex quad[4];

// Load runs once in the show; a further load (tests) first drops what the last one made.
void ReleaseLoaded()
{
    for (QlnSprite*& puff : puffs)
        QlnReleaseAndClear(puff);
    QlnReleaseAndClear(fountain);
    QlnReleaseAndClear(scene);
    QlnReleaseAndClear(puffSurface);
    QlnReleaseAndClear(smokeSurface);
    backImage = nullptr;
}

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
    for (QlnSprite*& puff : puffs) {
        puff = new QlnSprite();
        puff->SetSurface(puffSurface);
        puff->SetSize(0.1f);
        puff->SetColor({1, 1, 1, 1});
    }
}

bool ReadScene(QlnImageLoader* loader)
{
    auto* reader = new QlnLwsReader();
    const bool read = reader->Read("data\\3dscene.lws");
    if (read) {
        scene = new QlnScene();
        // A scene that builds only partly (an object file missing) still plays.
        reader->BuildScene(scene, loader);
    }
    reader->Release();
    // The part looks through the scene's first camera.
    if (!read || scene->CameraCount() < 1)
        return false;
    scene->Camera(0)->SetAspect(0.65f);
    for (int32_t m = 0; m < scene->MeshCount(); ++m)
        scene->Mesh(m)->SetFlags(scene->Mesh(m)->Flags() | kQlnMeshCullSphere);
    return true;
}

void AddFountain()
{
    fountain = new QlnFountain(kFountainParticles);
    fountain->SetSurface(smokeSurface);
    fountain->SetPosition({0, 0.65f, 0});
    scene->AddParticleSystem(fountain);
    scene->AddRoot(fountain);
}

// Every puff as a quad facing the camera: the inverse view with the puff's position as its
// translation. All puffs share puff 0's surface and colour.
void DrawRing(QlnMatrix& billboard, uint32_t colour)
{
    QlnDevice* device = QlnDevice::Current();
    for (QlnSprite* puff : puffs) {
        billboard[12] = puff->Position().x;
        billboard[13] = puff->Position().y;
        billboard[14] = puff->Position().z;
        device->SetWorldMatrix(billboard);
        FillBillboardQuad(puff->Size(), colour, quad);
        device->DrawTriangleFan(quad, 4);
    }
}

void DrawPuffRings(float t)
{
    for (int32_t k = 0; k < kPuffCount; ++k) {
        puffs[k]->SetPosition(scene3d::LowerPuffPosition(k, t));
        puffs[k]->SetSize(scene3d::PuffSize(k, t));
    }
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->BeginScene();
    scene->Camera(0)->Apply();
    puffs[0]->Surface()->Apply();
    const QlnMatrix view = device->GetViewMatrix();
    device->SetMode(RenderMode::ZWrite, kZWriteOff);
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    QlnMatrix billboard;
    Invert(billboard, view);
    const uint32_t colour = PackColor(puffs[0]->Color());
    DrawRing(billboard, colour);
    for (int32_t k = 0; k < kPuffCount; ++k)
        puffs[k]->SetPosition(scene3d::UpperPuffPosition(k, t));
    DrawRing(billboard, colour);
    device->EndScene();
    device->PopState();
}

} // namespace

namespace scene3d {

QlnScene* Scene() { return scene; }
QlnFountain* Fountain() { return fountain; }

} // namespace scene3d

bool Scene3dLoad()
{
    ReleaseLoaded();
    QlnImageLoader* loader = ShowImageLoader();
    if (loader == nullptr)
        return false;
    QlnImage* puffImage = loader->Load("data\\3dscene_smoke2.jpg");
    if (puffImage == nullptr)
        return false;
    puffSurface = MakeSmokeSurface(puffImage);
    MakePuffs();
    if (!ReadScene(loader))
        return false;
    backImage = loader->Load("data\\3dscene_back.jpg");
    if (backImage == nullptr)
        return false;
    QlnImage* smokeImage = loader->Load("data\\3dscene_smoke.jpg");
    if (smokeImage == nullptr)
        return false;
    smokeSurface = MakeSmokeSurface(smokeImage);
    AddFountain();
    return true;
}

void Scene3dReset()
{
    partTime = 0;
    if (fountain != nullptr)
        fountain->ResetParticles();
}

bool Scene3dRender()
{
    const float t = partTime;
    QlnDevice::Current()->ClearDepth();
    scene->UpdateAndRender(kFramesPerUnit * t);

    const scene3d::Sway sway = scene3d::BackgroundSway(t);
    const float b = sway.brightness, d = sway.overhang;
    const QlnColor grey{b, b, b, 1};
    backImage->DrawQuad(-d, 0, 640 + d, 480, 0, 0, 1, 1, &grey, kQuadAdditive | kQuadBilinear);
    DrawPuffRings(t);
    DrawScanLinesUpTinted(0.95f * b);
    partTime += ShowTimer()->Delta();
    return true;
}
