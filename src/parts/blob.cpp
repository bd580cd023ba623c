#include "parts/blob.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "overlay/overlay_toolkit.h"
#include "parts/blob_deform.h"
#include "parts/glow_surface.h"
#include "parts/ring_tunnel.h"
#include "parts/scene_file.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"
#include "render/trigonometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kSpriteHalfSize = 0.12f;
constexpr float kSpriteLift = 0.1f; // along the vertex normal

struct Blob {
    float partTime = 0;
    QlnImage* backImage = nullptr; // its loader's
    ring_tunnel::View tunnel;
    SceneRef scene;
    QlnMesh* mesh = nullptr; // the scene's first mesh, held by the scene
    std::vector<QlnVector> restPositions;
    QlnRef<QlnSurface> particleSurface;
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Blob* state = new Blob();

// The tunnel is fogged to black with depth.
void MakeTunnel(QlnImage* image)
{
    ring_tunnel::MakeView(state->tunnel, 0, 700, image);
    state->tunnel.fog.Adopt(new QlnFog());
    QlnFog* fog = state->tunnel.fog.Get();
    fog->SetEnd(550);
    fog->SetStart(150);
    fog->SetColor({0, 0, 0, 1});
    state->tunnel.firstBand = ring_tunnel::QuadStart::Q;
}

void DrawBlobSprites(QlnScene* scene);

bool ReadBlobScene(QlnImageLoader& loader)
{
    state->scene.Adopt(new QlnScene());
    QlnScene* scene = state->scene.Get();
    const bool built = ReadSceneFile("data\\blobb_ball.lws", loader, scene);
    // The part drives the first camera's aspect and the first mesh: a scene without them is unusable.
    if (!built || scene->CameraCount() < 1 || scene->MeshCount() < 1)
        return false;
    scene->Camera(0)->SetAspect(0.65f);
    QlnMesh* mesh = scene->Mesh(0);
    state->mesh = mesh;
    mesh->SetRotationChannel(nullptr);
    mesh->SetPositionChannel(nullptr);
    state->restPositions.resize(static_cast<size_t>(mesh->VertexCount()));
    for (int32_t i = 0; i < mesh->VertexCount(); ++i) {
        const LitVertex& vertex = mesh->Vertex(i);
        state->restPositions[static_cast<size_t>(i)] = {vertex.x, vertex.y, vertex.z};
    }
    scene->SetPostRenderCallback(DrawBlobSprites);
    return true;
}

// Two tunnels drawn without depth testing or writes, so the blob and its sprites later draw over
// them wherever they are.
void DrawTunnels(float t)
{
    for (const float a : {0.007f * t, 0.009f * (200 - t)}) {
        // The angles are themselves cosines and sines, so each stays within one radian.
        QlnMatrix turn;
        RotationXYZ(turn, Cosine(3 * a), Sine(2 * a), Cosine(0.25f * a));
        ring_tunnel::Draw(state->tunnel, t, a, turn);
    }
}

void TumbleAndDrift(float t, float dt)
{
    QlnMesh* blobMesh = state->mesh;
    const QlnVector angles = blobMesh->Rotation();
    blobMesh->SetRotation({angles.x + 0.012f * dt, angles.y + 0.011f * dt, angles.z - 0.015f * dt});
    blobMesh->SetPosition(blob::DriftPosition(t));
}

// The heave is computed from the rest shape every frame, so it never drifts.
void DeformBlob(float t)
{
    QlnMesh* blobMesh = state->mesh;
    const blob::Waves waves = blob::WavesAt(t);
    for (int32_t i = 0; i < blobMesh->VertexCount(); ++i) {
        const QlnVector p = blob::Heave(state->restPositions[static_cast<size_t>(i)], waves);
        LitVertex& vertex = blobMesh->Vertex(i);
        vertex.x = p.x;
        vertex.y = p.y;
        vertex.z = p.z;
    }
    blobMesh->ComputeNormals();
}

void SetSpriteCorner(LitVertex& vertex, float x, float y, float z, float u, float v)
{
    vertex = {x, y, z, 0, 0, -1, 0xFFFFFFFFu, u, v};
}

// The scene's post-render callback: small glows just above the heaved surface. They take the
// blob's place but not its tumble: the world matrix is the view's own turn moved to the blob.
void DrawBlobSprites(QlnScene*)
{
    const QlnMesh* blobMesh = state->mesh;
    LitVertex quad[4];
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
    state->particleSurface->Apply();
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

bool BlobLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Blob();
    state->backImage = loader.Load("data\\blobb_back.jpg");
    if (state->backImage == nullptr)
        return false;
    QlnImage* tubeImage = loader.Load("data\\blobb_ttexture.jpg");
    if (tubeImage == nullptr)
        return false;
    MakeTunnel(tubeImage);
    if (!ReadBlobScene(loader))
        return false;
    QlnImage* particleImage = loader.Load("data\\blobb_particle.jpg");
    if (particleImage == nullptr)
        return false;
    state->particleSurface.Adopt(MakeGlowSurface(particleImage));
    return true;
}

void BlobReset() { state->partTime = 0; }

bool BlobRender(float dt)
{
    const float t = state->partTime;
    QlnDevice::Current()->ClearDepth();
    state->backImage->DrawQuad(0, 0, kQlnTargetWidth, kQlnTargetHeight, 0, 0, 1, 1, nullptr, kQuadBilinear);
    DrawTunnels(t);
    TumbleAndDrift(t, dt);
    // The heave follows from the time alone and is only drawn.
    if (QlnDevice::Current()->IsDrawing())
        DeformBlob(t);
    state->scene->UpdateAndRender(t);
    DrawScanLinesAlternate(dt);
    state->partTime = t + dt;
    return true;
}
