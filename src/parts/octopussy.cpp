#include "parts/octopussy.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/lws_reader.h"
#include "overlay/overlay_toolkit.h"
#include "parts/billboard_quad.h"
#include "parts/face_turn.h"
#include "parts/octopussy_motion.h"
#include "parts/scene_file.h"
#include "render/device.h"
#include "render/image_loader.h"

#include <algorithm>

using octopussy::kHistoryLength;
using octopussy::kTrailCount;

namespace {

constexpr int32_t kGlowFlags = kQlnSurfaceDoubleSided | kQlnSurfaceAdditive | kQlnSurfaceColorTexture;
constexpr float kBillboardSize = 0.24f;

struct Octopussy {
    float partTime = 0;
    SceneRef sphereScene;
    SceneRef ballScene;
    QlnRef<QlnSurface> particleSurface;
    QlnRef<QlnSprite> sprite;
    QlnVector dropOffset{0, 0, 0};
    int32_t trailVertices[kTrailCount];
    // The ball's world matrices of the last 50 draws, oldest first; kept across resets.
    QlnMatrix matrixHistory[kHistoryLength];
    int32_t hookCalls = 0;
    int32_t billboardsDrawn = 0;
    // The camera's inverse view, from which every billboard takes its turn toward the camera.
    QlnMatrix billboardBasis;
    LitVertex quad[4];
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Octopussy* state = new Octopussy();

// Reads and builds one scene; null when the file cannot be read.
QlnScene* ReadScene(const char* path, QlnImageLoader& loader)
{
    auto* reader = new QlnLwsReader();
    if (!reader->Read(path)) {
        reader->Release();
        return nullptr;
    }
    auto* built = new QlnScene();
    reader->BuildScene(built, &loader);
    reader->Release();
    return built;
}

bool ReadSphereScene(QlnImageLoader& loader)
{
    state->sphereScene.Adopt(ReadScene("data\\octopussy_sphere.lws", loader));
    QlnScene* sphereScene = state->sphereScene.Get();
    if (sphereScene == nullptr || sphereScene->MeshCount() < 2 || sphereScene->CameraCount() < 1)
        return false;
    // The part turns the two spheres itself.
    sphereScene->Mesh(0)->SetRotationChannel(nullptr);
    sphereScene->Mesh(1)->SetRotationChannel(nullptr);
    sphereScene->Camera(0)->SetZoom(1.7f);
    sphereScene->Camera(0)->SetAspect(0.65f);
    return true;
}

bool ReadBallScene(QlnImageLoader& loader)
{
    state->ballScene.Adopt(ReadScene("data\\octopussy_ball.lws", loader));
    QlnScene* ballScene = state->ballScene.Get();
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
    state->particleSurface.Adopt(new QlnSurface("octopussy_particle"));
    state->particleSurface->SetColorTexture(texture);
    texture->Release(); // the surface holds it now; the image stays the loader's
    state->particleSurface->SetFlags(kGlowFlags);
    state->sprite.Adopt(new QlnSprite());
    state->sprite->SetSize(0.3f);
    state->sprite->SetSurface(state->particleSurface.Get());
}

void Turn(QlnMesh* mesh, float dx, float dy, float dz)
{
    const QlnVector r = mesh->Rotation();
    mesh->SetRotation({r.x + dx, r.y + dy, r.z + dz});
}

void RememberMatrix(const QlnMatrix& world)
{
    std::copy(state->matrixHistory + 1, state->matrixHistory + kHistoryLength, state->matrixHistory);
    state->matrixHistory[kHistoryLength - 1] = world;
}

// One square of the sprite's size at world position w, in the camera's plane.
void DrawBillboard(const QlnVector& w)
{
    QlnDevice* device = QlnDevice::Current();
    QlnMatrix world = state->billboardBasis;
    world.m[12] = w.x;
    world.m[13] = w.y;
    world.m[14] = w.z;
    device->SetWorldMatrix(world);
    const float s = state->sprite->Size();
    const uint32_t colour = PackColor(state->sprite->Color());
    FillBillboardQuad(s, colour, state->quad);
    device->DrawTriangleFan(state->quad, 4);
    ++state->billboardsDrawn;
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
        state->sprite->SetSize(kBillboardSize);
        DrawBillboard(
            TransformPoint(octopussy::TentaclePoint(p, n, age), state->matrixHistory[kHistoryLength - 1 - age]));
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
    state->particleSurface->Apply();
    Invert(state->billboardBasis, device->GetViewMatrix());
    if (state->hookCalls > octopussy::kHistoryWarmUp) {
        for (int32_t vertexIndex : state->trailVertices)
            DrawTentacle(mesh, vertexIndex);
    }
    ++state->hookCalls;
    device->PopState();
}

} // namespace

int32_t OctopussyBillboardsDrawn() { return state->billboardsDrawn; }

QlnScene* OctopussyBallScene() { return state->ballScene.Get(); }

bool OctopussyLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Octopussy();
    if (!ReadSphereScene(loader) || !ReadBallScene(loader))
        return false;
    QlnImage* image = loader.Load("data\\octopussy_particle.jpg");
    if (image == nullptr)
        return false;
    MakeParticles(image);
    for (int32_t k = 0; k < kTrailCount; ++k)
        state->trailVertices[k] = 2 * k;
    state->ballScene->Mesh(0)->SetPostDrawCallback(TrailHook);
    for (int32_t m = 0; m < state->sphereScene->MeshCount(); ++m)
        TurnFacesOver(state->sphereScene->Mesh(m));
    return true;
}

void OctopussyReset()
{
    state->partTime = 0;
    state->dropOffset = {0, octopussy::kDropHeight, 0};
    state->hookCalls = 0;
}

bool OctopussyRender(float d)
{
    const float t = state->partTime;
    QlnDevice* device = QlnDevice::Current();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);

    const float spin = 1.3f * d;
    Turn(state->sphereScene->Mesh(0), -0.007f * spin, -0.0095f * spin, -0.0091f * spin);
    Turn(state->sphereScene->Mesh(1), 0.01f * spin, 0.008f * spin, 0.0065f * spin);
    state->sphereScene->UpdateAndRender(t);

    QlnMesh* ball = state->ballScene->Mesh(0);
    Turn(ball, 0.0099f * d, 0.01045f * d, -0.0143f * d);
    const QlnVector path = octopussy::BallPath(t);
    ball->SetPosition({path.x + state->dropOffset.x, path.y + state->dropOffset.y, path.z + state->dropOffset.z});
    state->dropOffset.y = octopussy::DropAfter(state->dropOffset.y, d);
    state->billboardsDrawn = 0;
    state->ballScene->UpdateAndRender(t);

    DrawScanLinesAlternate(d);
    state->partTime = t + d;
    return true;
}
