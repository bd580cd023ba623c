#include "parts/octopussy.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/lws_reader.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/show_singletons.h"
#include "parts/billboard_quad.h"
#include "parts/face_turn.h"
#include "parts/octopussy_motion.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image_loader.h"

#include <algorithm>

using octopussy::kHistoryLength;
using octopussy::kTrailCount;

namespace {

constexpr int32_t kGlowFlags = kQlnSurfaceDoubleSided | kQlnSurfaceAdditive | kQlnSurfaceColorTexture;
constexpr float kBillboardSize = 0.24f;

float partTime = 0;
QlnScene* sphereScene = nullptr;
QlnScene* ballScene = nullptr;
QlnSurface* particleSurface = nullptr;
QlnSprite* sprite = nullptr;
QlnVector dropOffset{0, 0, 0};
int32_t trailVertices[kTrailCount];
// The ball's world matrices of the last 50 draws, oldest first; kept across resets.
QlnMatrix matrixHistory[kHistoryLength];
int32_t hookCalls = 0;
int32_t billboardsDrawn = 0;
// The camera's inverse view, from which every billboard takes its turn toward the camera.
QlnMatrix billboardBasis;
LitVertex quad[4];

// Load runs once in the show; a further load (tests) first drops what the last one made.
void ReleaseLoaded()
{
    QlnReleaseAndClear(sprite);
    QlnReleaseAndClear(particleSurface);
    QlnReleaseAndClear(ballScene);
    QlnReleaseAndClear(sphereScene);
}

// Reads and builds one scene; null when the file cannot be read.
QlnScene* ReadScene(const char* path, QlnImageLoader* loader)
{
    auto* reader = new QlnLwsReader();
    if (!reader->Read(path)) {
        reader->Release();
        return nullptr;
    }
    auto* built = new QlnScene();
    reader->BuildScene(built, loader);
    reader->Release();
    return built;
}

bool ReadSphereScene(QlnImageLoader* loader)
{
    sphereScene = ReadScene("data\\octopussy_sphere.lws", loader);
    if (sphereScene == nullptr || sphereScene->MeshCount() < 2 || sphereScene->CameraCount() < 1)
        return false;
    // The part turns the two spheres itself.
    sphereScene->Mesh(0)->SetRotationChannel(nullptr);
    sphereScene->Mesh(1)->SetRotationChannel(nullptr);
    sphereScene->Camera(0)->SetZoom(1.7f);
    sphereScene->Camera(0)->SetAspect(0.65f);
    return true;
}

bool ReadBallScene(QlnImageLoader* loader)
{
    ballScene = ReadScene("data\\octopussy_ball.lws", loader);
    if (ballScene == nullptr || ballScene->MeshCount() < 1 || ballScene->CameraCount() < 1)
        return false;
    // The part moves and turns the ball itself.
    ballScene->Mesh(0)->SetRotationChannel(nullptr);
    ballScene->Mesh(0)->SetPositionChannel(nullptr);
    ballScene->Camera(0)->SetAspect(0.65f);
    ballScene->Camera(0)->SetZoom(4.0f);
    return true;
}

void MakeParticles(QlnImage* image)
{
    auto* texture = new QlnTexture("octopussy_particle");
    texture->SetImage(image);
    particleSurface = new QlnSurface("octopussy_particle");
    particleSurface->SetColorTexture(texture);
    texture->Release();  // the surface holds it now; the image stays the loader's
    particleSurface->SetFlags(kGlowFlags);
    sprite = new QlnSprite();
    sprite->SetSize(0.3f);
    sprite->SetSurface(particleSurface);
}

void Turn(QlnMesh* mesh, float dx, float dy, float dz)
{
    const QlnVector r = mesh->Rotation();
    mesh->SetRotation({r.x + dx, r.y + dy, r.z + dz});
}

void RememberMatrix(const QlnMatrix& world)
{
    std::copy(matrixHistory + 1, matrixHistory + kHistoryLength, matrixHistory);
    matrixHistory[kHistoryLength - 1] = world;
}

// One square of the sprite's size at world position w, in the camera's plane.
void DrawBillboard(const QlnVector& w)
{
    QlnDevice* device = QlnDevice::Current();
    QlnMatrix world = billboardBasis;
    world.m[12] = w.x;
    world.m[13] = w.y;
    world.m[14] = w.z;
    device->SetWorldMatrix(world);
    const float s = sprite->Size();
    const uint32_t colour = PackColor(sprite->Color());
    FillBillboardQuad(s, colour, quad);
    device->DrawTriangleFan(quad, 4);
    ++billboardsDrawn;
}

// A tentacle rooted at a vertex the ball does not have is left out.
void DrawTentacle(const QlnMesh* mesh, int32_t vertexIndex)
{
    if (vertexIndex >= mesh->VertexCount())
        return;
    const LitVertex& root = mesh->Vertex(vertexIndex);
    const QlnVector p{root.x, root.y, root.z};
    const QlnVector n{root.nx, root.ny, root.nz};
    for (int32_t age = 0; age < kHistoryLength; ++age) {
        sprite->SetSize(kBillboardSize);
        DrawBillboard(TransformPoint(octopussy::TentaclePoint(p, n, age), matrixHistory[kHistoryLength - 1 - age]));
    }
}

// The ball's post-draw callback: remembers the ball's matrix and draws the tentacles inside the
// device scene the ball scene's render has begun.
void TrailHook(QlnMesh* mesh, int32_t pass)
{
    if (pass != 0)
        return;
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    RememberMatrix(mesh->WorldMatrix());
    device->SetMode(RenderMode::ZWrite, kZWriteOff);
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    particleSurface->Apply();
    Invert(billboardBasis, device->GetViewMatrix());
    if (hookCalls > octopussy::kHistoryWarmUp) {
        for (int32_t vertexIndex : trailVertices)
            DrawTentacle(mesh, vertexIndex);
    }
    ++hookCalls;
    device->PopState();
}

} // namespace

int32_t OctopussyBillboardsDrawn() { return billboardsDrawn; }

QlnScene* OctopussyBallScene() { return ballScene; }

bool OctopussyLoad()
{
    ReleaseLoaded();
    QlnImageLoader* loader = ShowImageLoader();
    if (loader == nullptr || !ReadSphereScene(loader) || !ReadBallScene(loader))
        return false;
    QlnImage* image = loader->Load("data\\octopussy_particle.jpg");
    if (image == nullptr)
        return false;
    MakeParticles(image);
    for (int32_t k = 0; k < kTrailCount; ++k)
        trailVertices[k] = 2 * k;
    ballScene->Mesh(0)->SetPostDrawCallback(TrailHook);
    for (int32_t m = 0; m < sphereScene->MeshCount(); ++m)
        TurnFacesOver(sphereScene->Mesh(m));
    return true;
}

void OctopussyReset()
{
    partTime = 0;
    dropOffset = {0, octopussy::kDropHeight, 0};
    hookCalls = 0;
}

bool OctopussyRender()
{
    const float t = partTime;
    const float d = ShowTimer()->Delta();
    QlnDevice* device = QlnDevice::Current();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);

    const float spin = 1.3f * d;
    Turn(sphereScene->Mesh(0), -0.007f * spin, -0.0095f * spin, -0.0091f * spin);
    Turn(sphereScene->Mesh(1), 0.01f * spin, 0.008f * spin, 0.0065f * spin);
    sphereScene->UpdateAndRender(t);

    QlnMesh* ball = ballScene->Mesh(0);
    Turn(ball, 0.0099f * d, 0.01045f * d, -0.0143f * d);
    const QlnVector path = octopussy::BallPath(t);
    ball->SetPosition({path.x + dropOffset.x, path.y + dropOffset.y, path.z + dropOffset.z});
    dropOffset.y = octopussy::DropAfter(dropOffset.y, d);
    billboardsDrawn = 0;
    ballScene->UpdateAndRender(t);

    DrawScanLinesAlternate();
    partTime += d;
    return true;
}
