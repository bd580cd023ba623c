#include "parts/blob.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/show_singletons.h"
#include "parts/blob_deform.h"
#include "parts/credits_scene_tunnel.h"
#include "parts/glow_surface.h"
#include "parts/scene_file.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kSpriteHalfSize = 0.12f;
constexpr float kSpriteLift = 0.1f;  // along the vertex normal

float partTime = 0;
QlnImage* backImage = nullptr;
QlnSurface* tubeSurface = nullptr;
QlnCamera* tubeCamera = nullptr;
QlnHelper* tubeTarget = nullptr;
QlnFog* tubeFog = nullptr;
QlnScene* scene = nullptr;
QlnMesh* blobMesh = nullptr;  // the scene's first mesh, held by the scene
std::vector<QlnVector> restPositions;
QlnSurface* particleSurface = nullptr;
// One tunnel segment or one sprite.
LitVertex quad[4];

// Load runs once in the show; a further load (tests) first drops what the last one made.
void ReleaseLoaded()
{
    ReleaseScene(scene);
    QlnReleaseAndClear(tubeSurface);
    QlnReleaseAndClear(tubeCamera);
    QlnReleaseAndClear(tubeTarget);
    QlnReleaseAndClear(tubeFog);
    QlnReleaseAndClear(particleSurface);
    blobMesh = nullptr;
    restPositions.clear();
}

void MakeTubeCameraAndFog()
{
    tubeTarget = new QlnHelper();
    tubeTarget->SetPosition({0, 0, 700});
    tubeCamera = new QlnCamera();
    tubeCamera->SetPosition({0, 0, 0});
    tubeCamera->SetTarget(tubeTarget);
    tubeCamera->SetFar(2048);
    tubeCamera->SetAspect(0.65f);
    tubeCamera->SetZoom(3.2f);
    tubeFog = new QlnFog();
    tubeFog->SetEnd(550);
    tubeFog->SetStart(150);
    tubeFog->SetColor({0, 0, 0, 1});
}

void DrawBlobSprites(QlnScene* scene);

bool ReadBlobScene(QlnImageLoader* loader)
{
    scene = new QlnScene();
    const bool built = ReadSceneFile("data\\blobb_ball.lws", loader, scene);
    // The part drives the first camera's aspect and the first mesh: a scene without them is unusable.
    if (!built || scene->CameraCount() < 1 || scene->MeshCount() < 1)
        return false;
    scene->Camera(0)->SetAspect(0.65f);
    blobMesh = scene->Mesh(0);
    blobMesh->SetRotationChannel(nullptr);
    blobMesh->SetPositionChannel(nullptr);
    restPositions.resize(static_cast<size_t>(blobMesh->VertexCount()));
    for (int32_t i = 0; i < blobMesh->VertexCount(); ++i) {
        const LitVertex& vertex = blobMesh->Vertex(i);
        restPositions[static_cast<size_t>(i)] = {vertex.x, vertex.y, vertex.z};
    }
    scene->SetPostRenderCallback(DrawBlobSprites);
    return true;
}

void ApplyTubeCamera()
{
    QlnMatrix identity;
    SetIdentity(identity);
    tubeCamera->Animate(partTime);
    tubeTarget->Animate(partTime);
    tubeCamera->Transform(identity);
    tubeTarget->Transform(identity);
    tubeCamera->Apply();
}

// One tunnel at phase a, fogged to black with depth; drawn without depth testing or writes,
// so the blob and its sprites later draw over it wherever they are.
void DrawTunnel(float a)
{
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->BeginScene();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    tubeFog->Apply();
    ApplyTubeCamera();
    // The angles are themselves cosines and sines, so each stays within one radian.
    QlnMatrix turn;
    RotationXYZ(turn, std::cos(3 * a), std::sin(2 * a), std::cos(0.25f * a));
    device->SetWorldMatrix(turn);
    tubeSurface->Apply();
    for (int32_t b = 0; b < light_tunnel::kRingSteps; b += light_tunnel::kRingStride) {
        for (int32_t band = 0; band < light_tunnel::kBands; ++band) {
            light_tunnel::Quad(a, b, band, quad);
            device->DrawTriangleFan(quad, 4);
        }
    }
    device->EndScene();
    device->PopState();
}

void TumbleAndDrift(float t, float dt)
{
    const QlnVector angles = blobMesh->Rotation();
    blobMesh->SetRotation({angles.x + 0.012f * dt, angles.y + 0.011f * dt, angles.z - 0.015f * dt});
    blobMesh->SetPosition(blob::DriftPosition(t));
}

// The heave is computed from the rest shape every frame, so it never drifts.
void DeformBlob()
{
    const blob::Waves waves = blob::WavesAt(partTime);
    for (int32_t i = 0; i < blobMesh->VertexCount(); ++i) {
        const QlnVector p = blob::Heave(restPositions[static_cast<size_t>(i)], waves);
        LitVertex& vertex = blobMesh->Vertex(i);
        vertex.x = p.x;
        vertex.y = p.y;
        vertex.z = p.z;
    }
    blobMesh->ComputeNormals();
}

void SetSpriteCorner(LitVertex& vertex, float x, float y, float z, float u, float v)
{
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.nx = 0;
    vertex.ny = 0;
    vertex.nz = -1;
    vertex.color = 0xFFFFFFFFu;
    vertex.u = u;
    vertex.v = v;
}

// The scene's post-render callback: small glows just above the heaved surface. They take the
// blob's place but not its tumble: the world matrix is the view's own turn moved to the blob.
void DrawBlobSprites(QlnScene*)
{
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->SetMode(RenderMode::Fog, kFogOff);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    device->SetMode(RenderMode::ZWrite, kZWriteOff);
    QlnMatrix world = device->GetViewMatrix();
    const QlnMatrix& blobWorld = blobMesh->WorldMatrix();
    world.m[12] = blobWorld.m[12];
    world.m[13] = blobWorld.m[13];
    world.m[14] = blobWorld.m[14];
    device->SetWorldMatrix(world);
    particleSurface->Apply();
    // The show's blob has more than 599 vertices; a smaller object gets as many as it has.
    const int32_t limit = std::min(blobMesh->VertexCount(), blob::kSpriteVertexLimit);
    for (int32_t i = 0; i < limit; i += blob::kSpriteStride) {
        const LitVertex& vertex = blobMesh->Vertex(i);
        const float cx = vertex.x + kSpriteLift * vertex.nx;
        const float cy = vertex.y + kSpriteLift * vertex.ny;
        const float cz = vertex.z + kSpriteLift * vertex.nz;
        const float s = kSpriteHalfSize;
        SetSpriteCorner(quad[0], cx - s, cy + s, cz, 0, 1);
        SetSpriteCorner(quad[1], cx + s, cy + s, cz, 1, 1);
        SetSpriteCorner(quad[2], cx - s, cy - s, cz, 0, 0);
        SetSpriteCorner(quad[3], cx + s, cy - s, cz, 1, 0);
        device->DrawTriangleStrip(quad, 4);
    }
    device->PopState();
}

} // namespace

bool BlobLoad()
{
    ReleaseLoaded();
    QlnImageLoader* loader = ShowImageLoader();
    if (loader == nullptr)
        return false;
    backImage = loader->Load("data\\blobb_back.jpg");
    if (backImage == nullptr)
        return false;
    QlnImage* tubeImage = loader->Load("data\\blobb_ttexture.jpg");
    if (tubeImage == nullptr)
        return false;
    tubeSurface = MakeGlowSurface(tubeImage);
    MakeTubeCameraAndFog();
    if (!ReadBlobScene(loader))
        return false;
    QlnImage* particleImage = loader->Load("data\\blobb_particle.jpg");
    if (particleImage == nullptr)
        return false;
    particleSurface = MakeGlowSurface(particleImage);
    return true;
}

void BlobReset() { partTime = 0; }

bool BlobRender()
{
    const float t = partTime;
    const float dt = ShowTimer()->Delta();
    QlnDevice::Current()->ClearDepth();
    backImage->DrawQuad(0, 0, 640, 480, 0, 0, 1, 1, nullptr, kQuadBilinear);
    DrawTunnel(0.007f * t);
    DrawTunnel(0.009f * (200 - t));
    TumbleAndDrift(t, dt);
    DeformBlob();
    scene->UpdateAndRender(t);
    DrawScanLinesAlternate();
    partTime = t + dt;
    return true;
}
