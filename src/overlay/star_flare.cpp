#include "overlay/star_flare.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "lightwave/lws_reader.h"
#include "overlay/overlay_state.h"
#include "render/trigonometry.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float kStarAspect = 0.65f;
constexpr int32_t kStarSurfaceFlags = kQlnSurfaceAlphaBlend | kQlnSurfaceColorTexture;
constexpr float kStarSceneLength = 2000.0f; // scene time at progress 1

void SetStarScene(QlnScene* scene)
{
    QlnScene*& starScene = Overlay().starScene;
    if (starScene != nullptr)
        starScene->Release();
    starScene = scene;
}

QlnScene* ReadStarScene(QlnImageLoader& loader)
{
    auto* reader = new QlnLwsReader();
    auto* scene = new QlnScene();
    const bool built = reader->Read("data\\fx_star.lws") && reader->BuildScene(scene, &loader);
    reader->Release();
    if (!built) {
        scene->Release();
        return nullptr;
    }
    return scene;
}

// The star turns only by DrawStarFlare's angles, always on top, alpha-blended by its vertices.
bool AdjustStarScene(QlnScene& scene)
{
    if (scene.MeshCount() == 0 || scene.CameraCount() == 0 || scene.SurfaceCount() == 0)
        return false;
    QlnMesh* star = scene.Mesh(0);
    star->SetRotationChannel(nullptr);
    star->SetFlags(star->Flags() | kQlnMeshNoZBuffer);
    scene.Camera(0)->SetAspect(kStarAspect);
    scene.Surface(0)->SetFlags(kStarSurfaceFlags);
    return true;
}

// NaN counts as 0, so the alpha below is always a whole number 0..255.
float ClampProgress(float p)
{
    if (!(p > 0.0f))
        return 0.0f;
    return p > 1.0f ? 1.0f : p;
}

} // namespace

bool StarFlareLoad(QlnImageLoader& loader)
{
    QlnScene* scene = ReadStarScene(loader);
    if (scene == nullptr || !AdjustStarScene(*scene)) {
        if (scene != nullptr)
            scene->Release();
        return false;
    }
    SetStarScene(scene);
    return true;
}

QlnScene* StarScene() { return Overlay().starScene; }

void DrawStarFlare(float progress)
{
    QlnScene* starScene = Overlay().starScene;
    if (starScene == nullptr)
        return;
    const float p = ClampProgress(progress);
    QlnMesh* star = starScene->Mesh(0);
    const QlnVector loaded = star->Rotation();
    star->SetRotation({loaded.x, 2.0f * Sine(p), 3.0f * Sine(2.0f * p)});
    const auto alpha = static_cast<uint32_t>((1.0f - p) * 255.0f);
    const uint32_t colour = alpha << 24 | 0x00FFFFFFu;
    for (int32_t i = 0; i < star->VertexCount(); ++i)
        star->Vertex(i).color = colour;
    starScene->UpdateAndRender(p * kStarSceneLength);
}
