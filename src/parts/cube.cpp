#include "parts/cube.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "lightwave/lwo_reader.h"
#include "overlay/font_text.h"
#include "overlay/overlay_toolkit.h"
#include "parts/cube_lattice.h"
#include "parts/cube_words.h"
#include "parts/ring_tunnel.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"
#include "render/trigonometry.h"

#include <cmath>

namespace {

constexpr const char* kMeshFiles[cube::kMeshCount] = {"data\\cube_x.lwo", "data\\cube_y.lwo", "data\\cube_z.lwo"};

struct Cube {
    float partTime = 0;
    QlnImage* backImage = nullptr; // its loader's
    QlnRef<QlnScene> scene;
    QlnRef<QlnCamera> camera;
    QlnRef<QlnFog> fog;
    QlnRef<QlnMesh> meshes[cube::kMeshCount];
    const QlnMesh* meshList[cube::kMeshCount] = {}; // the meshes, as the lattice reads them
    ring_tunnel::View tunnel;
    // The words keep their places and timer across resets.
    cube::Words words;
    cube::Cell cell;
    bool cellMade = false;
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Cube* state = new Cube();

void MakeLatticeScene()
{
    state->scene.Adopt(new QlnScene());
    state->camera.Adopt(new QlnCamera());
    QlnCamera* camera = state->camera.Get();
    camera->SetZoom(1.7f);
    state->scene->AddCamera(camera);
    state->scene->AddRoot(camera);
    state->scene->SetPostRenderCallback(DrawCubeField);
    camera->SetPosition({0.5f, 0.5f, 0});
    camera->SetNear(0.25f);
    camera->SetFar(4.5f);
    camera->SetAspect(0.65f);
    state->fog.Adopt(new QlnFog());
    state->fog->SetColor({0, 0, 0, 1});
    state->fog->SetStart(1.0f);
    state->fog->SetEnd(4.0f);
    state->scene->SetFog(state->fog.Get());
}

// The beams are geometry only: an unreadable file leaves its mesh empty, which the lattice
// copes with. Their surfaces go into the scene's list, shared by name.
void BuildMeshes(QlnImageLoader& loader)
{
    for (int32_t m = 0; m < cube::kMeshCount; ++m) {
        state->meshes[m].Adopt(new QlnMesh());
        state->meshList[m] = state->meshes[m].Get();
        auto* reader = new QlnLwoReader(kMeshFiles[m]);
        reader->BuildMesh(state->meshes[m].Get(), state->scene.Get(), &loader);
        reader->Release();
    }
}

void MoveCamera(float t, float dt)
{
    QlnCamera* camera = state->camera.Get();
    const QlnVector r = camera->Rotation();
    camera->SetRotation({0.7f * Sine(0.012f * t), 0.3f * Sine(0.01f * t), r.z + 0.009f * dt});
    const QlnVector p = camera->Position();
    camera->SetPosition({p.x, p.y, p.z + 0.019f * dt});
}

// Two light tunnels over everything drawn so far.
void DrawTunnels(float t)
{
    QlnMatrix tilt;
    RotationXYZ(tilt, -20, 0, 0);
    ring_tunnel::Draw(state->tunnel, t, 0.007f * t, tilt);
    ring_tunnel::Draw(state->tunnel, t, 0.009f * (223 - t), tilt);
}

void DrawWords(float t, float dt)
{
    float grey[cube::kWordCount];
    cube::WordGreyLevels(t, grey);
    cube::StepWords(state->words, dt);
    for (int32_t w = 0; w < cube::kWordCount; ++w)
        DrawText(cube::kWords[w], state->words.positions[w], {grey[w], grey[w], grey[w], 1}, true, 0);
}

} // namespace

void DrawCubeField(QlnScene* owner)
{
    // The whole lattice is drawn with the scene's first surface; without one there is nothing
    // to draw it with.
    if (owner->SurfaceCount() < 1)
        return;
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->SetViewMatrix(state->camera->ViewMatrix());
    const QlnVector base = cube::CellBase(state->camera->Position());
    QlnMatrix identity;
    SetIdentity(identity);
    device->SetWorldMatrix(identity);
    owner->Surface(0)->Apply();
    cube::Cell& cell = state->cell;
    if (!state->cellMade) {
        cube::ClearCell(cell);
        state->cellMade = true;
    }
    cube::GatherCell(state->meshList, cell);
    for (int32_t i = 0; i < cube::kBlockCells && cell.count > 0; ++i)
        for (int32_t j = 0; j < cube::kBlockCells; ++j)
            for (int32_t k = 0; k < cube::kBlockCells; ++k) {
                cube::PlaceCell(
                    cell,
                    {base.x + static_cast<float>(i), base.y + static_cast<float>(j), base.z + static_cast<float>(k)});
                device->DrawTriangleList(cell.vertices, cell.count);
            }
    device->PopState();
}

bool CubeLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Cube();
    state->backImage = loader.Load("data\\cube_back.jpg");
    if (state->backImage == nullptr)
        return false;
    MakeLatticeScene();
    BuildMeshes(loader);
    QlnImage* light = loader.Load("data\\cube_light.jpg");
    if (light == nullptr)
        return false;
    ring_tunnel::MakeView(state->tunnel, -20, 300, light);
    state->tunnel.firstBand = ring_tunnel::QuadStart::Q;
    return true;
}

void CubeReset() { state->partTime = 0; }

bool CubeRender(float dt)
{
    const float t = state->partTime;
    QlnDevice* device = QlnDevice::Current();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);
    MoveCamera(t, dt);
    state->scene->UpdateAndRender(t);
    const QlnColor white{1, 1, 1, 1};
    state->backImage->DrawQuad(0, 0, kQlnTargetWidth, kQlnTargetHeight, 0, 0, 1, 1, &white,
                               kQuadAdditive | kQuadBilinear);
    DrawTunnels(t);
    DrawScanLinesAlternate(dt);
    DrawWords(t, dt);
    state->partTime = t + dt;
    return true;
}
