#include "parts/twister.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "overlay/overlay_toolkit.h"
#include "parts/face_turn.h"
#include "parts/scene_file.h"
#include "parts/twister_tube.h"
#include "render/device.h"
#include "render/image_loader.h"
#include "render/trigonometry.h"

#include <cmath>

namespace {

struct Twister {
    float partTime = 0;
    QlnRef<QlnSurface> surface;
    QlnRef<QlnHelper> target;
    QlnRef<QlnCamera> camera;
    QlnRef<QlnFog> fog;
    SceneRef gridScene;
    twister::Rings rings;
    // One tube segment, drawn as a four-vertex fan.
    LitVertex quad[4];
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Twister* state = new Twister();

void MakeSurface(QlnImage* image)
{
    auto* texture = new QlnTexture("twister_texture");
    texture->SetImage(image);
    state->surface.Adopt(new QlnSurface("twister_material"));
    QlnSurface* surface = state->surface.Get();
    surface->SetColorTexture(texture);
    // The surface holds the texture now. The image is the loader's: no reference of ours to drop.
    texture->Release();
    surface->SetDiffuseColor({1, 1, 1, 1});
    surface->SetFlags(kQlnSurfaceColorTexture);
}

void MakeCameraAndFog()
{
    state->target.Adopt(new QlnHelper("twister_null"));
    QlnHelper* target = state->target.Get();
    target->SetPosition({0, 0, 0});
    state->camera.Adopt(new QlnCamera("twister_camera"));
    QlnCamera* camera = state->camera.Get();
    camera->SetZoom(2.0f); // a field of view of pi / 2
    camera->SetPosition({0, 0, -2});
    camera->SetTarget(target);
    camera->SetAspect(0.65f);
    state->fog.Adopt(new QlnFog());
    QlnFog* fog = state->fog.Get();
    fog->SetStart(0.9f);
    fog->SetEnd(2.0f);
    fog->SetColor({0, 0, 0, 1});
}

bool ReadGridScene(QlnImageLoader& loader)
{
    state->gridScene.Adopt(new QlnScene());
    QlnScene* gridScene = state->gridScene.Get();
    const bool built = ReadSceneFile("data\\twister_grid.lws", loader, gridScene);
    // The part drives the first camera and the first mesh's morph: a scene without them is unusable.
    if (!built || gridScene->CameraCount() < 1 || gridScene->MeshCount() < 1 || gridScene->Mesh(0)->Morph() == nullptr)
        return false;
    gridScene->Camera(0)->SetZoom(1.5f);
    gridScene->Camera(0)->SetAspect(0.65f);
    QlnMesh* grid = gridScene->Mesh(0);
    grid->SetRotationChannel(nullptr);
    TurnFacesOver(grid);
    return true;
}

void AnimateGrid(float t)
{
    QlnMesh* grid = state->gridScene->Mesh(0);
    grid->Morph()->SetAmount(0.5f * (Cosine((0.026f * t + 213) * 0.33f) + Sine(0.035f * t)));
    const QlnVector turn = grid->Rotation();
    grid->SetRotation({turn.x, turn.y, -0.02f * t});
}

void ApplyCamera(float t)
{
    QlnMatrix identity;
    SetIdentity(identity);
    state->camera->Animate(t);
    state->camera->Transform(identity);
    state->camera->Apply();
}

void DrawTube(float t)
{
    QlnDevice* device = QlnDevice::Current();
    // The tube follows from this frame's rings and leaves the device's state as it found it.
    if (!device->IsDrawing())
        return;
    device->PushState();
    device->BeginScene();
    QlnMatrix roll;
    RotationZYX(roll, 0, 0, 0.008f * t);
    device->SetWorldMatrix(roll);
    ApplyCamera(t);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    state->surface->Apply();
    state->fog->Apply();
    const twister::Rings& rings = state->rings;
    LitVertex* quad = state->quad;
    // Each segment is listed clockwise as seen from outside the tube, the side a one-sided
    // surface keeps: the fog (0.9 to 2 from a camera 2 from the axis) is made for the near wall.
    // Listed the other way round, only the far inner wall would show, wholly fogged to black.
    for (int32_t i = 0; i + 1 < twister::kRingCount; ++i) {
        for (int32_t j = 0; j < twister::kSegmentCount; ++j) {
            quad[0] = twister::TubeVertex(rings, i, j);
            quad[1] = twister::TubeVertex(rings, i + 1, j);
            quad[2] = twister::TubeVertex(rings, i + 1, j + 1);
            quad[3] = twister::TubeVertex(rings, i, j + 1);
            device->DrawTriangleFan(quad, 4);
        }
    }
    device->EndScene();
    device->PopState();
}

} // namespace

bool TwisterLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Twister();
    QlnImage* image = loader.Load("data\\twister_texture.jpg");
    if (image == nullptr)
        return false;
    MakeSurface(image);
    MakeCameraAndFog();
    return ReadGridScene(loader);
}

void TwisterReset() { state->partTime = 0; }

bool TwisterRender(float dt)
{
    const float t = state->partTime;
    for (LitVertex& vertex : state->quad)
        vertex = QlnMesh::NewVertex();
    QlnDevice* device = QlnDevice::Current();
    const QlnColor white{1, 1, 1, 1};
    device->Clear(kClearTarget | kClearDepth, &white);

    AnimateGrid(t);
    state->gridScene->UpdateAndRender(t);
    device->ClearDepth();

    twister::ComputeRings(t, state->rings);
    DrawTube(t);
    DrawScanLinesAlternate(dt);
    state->partTime = t + dt;
    return true;
}
