#include "parts/cube.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "lightwave/lwo_reader.h"
#include "overlay/font_text.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/show_singletons.h"
#include "parts/cube_lattice.h"
#include "parts/cube_tunnel.h"
#include "parts/cube_words.h"
#include "parts/glow_surface.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

#include <cmath>

namespace {

constexpr const char* kMeshFiles[cube::kMeshCount] = {"data\\cube_x.lwo", "data\\cube_y.lwo", "data\\cube_z.lwo"};

float partTime = 0;
QlnImage* backImage = nullptr;
QlnScene* scene = nullptr;
QlnCamera* cubeCamera = nullptr;
QlnFog* cubeFog = nullptr;
QlnMesh* meshes[cube::kMeshCount] = {};
QlnSurface* lightSurface = nullptr;
QlnCamera* tunnelCamera = nullptr;
QlnHelper* tunnelTarget = nullptr;
// Program-wide: the words keep their places and timer across resets.
cube::Words words;
cube::Cell cell;
bool cellMade = false;
LitVertex quad[4];

// Load runs once in the show; a further load (tests) first drops what the last one made.
void ReleaseLoaded()
{
    for (QlnMesh*& mesh : meshes)
        QlnReleaseAndClear(mesh);
    QlnReleaseAndClear(cubeCamera);
    QlnReleaseAndClear(cubeFog);
    QlnReleaseAndClear(scene);
    QlnReleaseAndClear(lightSurface);
    QlnReleaseAndClear(tunnelCamera);
    QlnReleaseAndClear(tunnelTarget);
    backImage = nullptr;
}

void MakeLatticeScene()
{
    scene = new QlnScene();
    cubeCamera = new QlnCamera();
    cubeCamera->SetZoom(1.7f);
    scene->AddCamera(cubeCamera);
    scene->AddRoot(cubeCamera);
    scene->SetPostRenderCallback(DrawCubeField);
    cubeCamera->SetPosition({0.5f, 0.5f, 0});
    cubeCamera->SetNear(0.25f);
    cubeCamera->SetFar(4.5f);
    cubeCamera->SetAspect(0.65f);
    cubeFog = new QlnFog();
    cubeFog->SetColor({0, 0, 0, 1});
    cubeFog->SetStart(1.0f);
    cubeFog->SetEnd(4.0f);
    scene->SetFog(cubeFog);
}

// The beams are geometry only: an unreadable file leaves its mesh empty, which the lattice
// copes with. Their surfaces go into the scene's list, shared by name.
void BuildMeshes(QlnImageLoader* loader)
{
    for (int32_t m = 0; m < cube::kMeshCount; ++m) {
        meshes[m] = new QlnMesh();
        auto* reader = new QlnLwoReader(kMeshFiles[m]);
        reader->BuildMesh(meshes[m], scene, loader);
        reader->Release();
    }
}

void MakeTunnelCamera()
{
    tunnelCamera = new QlnCamera();
    tunnelTarget = new QlnHelper();
    tunnelTarget->SetPosition({0, 0, 300});
    tunnelCamera->SetPosition({0, 0, -20});
    tunnelCamera->SetTarget(tunnelTarget);
    tunnelCamera->SetFar(2048);
    tunnelCamera->SetAspect(0.65f);
    tunnelCamera->SetZoom(3.2f);
}

void MoveCamera(float t, float dt)
{
    const QlnVector r = cubeCamera->Rotation();
    cubeCamera->SetRotation({0.7f * std::sin(0.012f * t), 0.3f * std::sin(0.01f * t), r.z + 0.009f * dt});
    const QlnVector p = cubeCamera->Position();
    cubeCamera->SetPosition({p.x, p.y, p.z + 0.019f * dt});
}

void ApplyTunnelCamera()
{
    QlnMatrix identity;
    SetIdentity(identity);
    tunnelCamera->Animate(partTime);
    tunnelTarget->Animate(partTime);
    tunnelCamera->Transform(identity);
    tunnelTarget->Transform(identity);
    tunnelCamera->Apply();
}

// One light tunnel at phase a, over everything drawn so far.
void DrawTunnel(float a)
{
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->BeginScene();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    ApplyTunnelCamera();
    QlnMatrix tilt;
    RotationXYZ(tilt, -20, 0, 0);
    device->SetWorldMatrix(tilt);
    lightSurface->Apply();
    for (int32_t b = 0; b < cube::kRingSteps; b += cube::kRingStride) {
        for (int32_t band = 0; band < cube::kTunnelBands; ++band) {
            cube::TunnelQuad(a, b, band, quad);
            device->DrawTriangleFan(quad, 4);
        }
    }
    device->EndScene();
    device->PopState();
}

void DrawWords(float t, float dt)
{
    float grey[cube::kWordCount];
    cube::WordGreyLevels(t, grey);
    cube::StepWords(words, dt);
    for (int32_t w = 0; w < cube::kWordCount; ++w)
        DrawText(cube::kWords[w], words.positions[w], {grey[w], grey[w], grey[w], 1}, true, 0);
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
    device->SetViewMatrix(cubeCamera->ViewMatrix());
    const QlnVector base = cube::CellBase(cubeCamera->Position());
    QlnMatrix identity;
    SetIdentity(identity);
    device->SetWorldMatrix(identity);
    owner->Surface(0)->Apply();
    if (!cellMade) {
        cube::ClearCell(cell);
        cellMade = true;
    }
    cube::GatherCell(meshes, cell);
    for (int32_t i = 0; i < cube::kBlockCells && cell.count > 0; ++i)
        for (int32_t j = 0; j < cube::kBlockCells; ++j)
            for (int32_t k = 0; k < cube::kBlockCells; ++k) {
                cube::PlaceCell(cell, {base.x + static_cast<float>(i), base.y + static_cast<float>(j),
                                       base.z + static_cast<float>(k)});
                device->DrawTriangleList(cell.vertices, cell.count);
            }
    device->PopState();
}

bool CubeLoad()
{
    ReleaseLoaded();
    QlnImageLoader* loader = ShowImageLoader();
    if (loader == nullptr)
        return false;
    backImage = loader->Load("data\\cube_back.jpg");
    if (backImage == nullptr)
        return false;
    MakeLatticeScene();
    BuildMeshes(loader);
    QlnImage* light = loader->Load("data\\cube_light.jpg");
    if (light == nullptr)
        return false;
    lightSurface = MakeGlowSurface(light);
    MakeTunnelCamera();
    return true;
}

void CubeReset() { partTime = 0; }

bool CubeRender()
{
    const float t = partTime;
    const float dt = ShowTimer()->Delta();
    QlnDevice* device = QlnDevice::Current();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);
    MoveCamera(t, dt);
    scene->UpdateAndRender(t);
    const QlnColor white{1, 1, 1, 1};
    backImage->DrawQuad(0, 0, 640, 480, 0, 0, 1, 1, &white, kQuadAdditive | kQuadBilinear);
    DrawTunnel(0.007f * t);
    DrawTunnel(0.009f * (223 - t));
    DrawScanLinesAlternate();
    DrawWords(t, dt);
    partTime = t + dt;
    return true;
}
