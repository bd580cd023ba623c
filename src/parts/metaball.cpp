#include "parts/metaball.h"

#include "engine/camera.h"
#include "engine/helper.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/lws_reader.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/star_flare.h"
#include "parts/face_turn.h"
#include "parts/metaball_motion.h"
#include "parts/metaball_surface.h"
#include "parts/scene_file.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"

namespace {

constexpr int32_t kGridSize = 32;
constexpr float kThreshold = 0.13f;
constexpr int32_t kInfluence = 16;
constexpr float kPhaseRate = 0.006f;
constexpr float kPhaseFactor = 2.9f;
constexpr float kDrawScale = 4;
// A batch is drawn once it holds more than this many vertices, so at most 303 go per call.
constexpr int32_t kBatchFlush = 300;
constexpr int32_t kBatchSize = 600;

struct Metaball {
    float partTime = 0;
    float ballPhase = -75.0f; // runs on across resets
    MetaballSurface blob;
    SceneRef scene;
    QlnRef<QlnSurface> blobSurface;
    QlnImage* backImage = nullptr; // its loader's
    LitVertex batch[kBatchSize];
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Metaball* state = new Metaball();

void MakeBlobSurface(QlnImage* image)
{
    auto* texture = new QlnTexture("metaball_texture");
    texture->SetImage(image);
    state->blobSurface.Adopt(new QlnSurface("metaball_blob"));
    state->blobSurface->SetEnvironmentTexture(texture);
    texture->Release(); // the surface holds it now; the image stays the loader's
    state->blobSurface->SetFlags(kQlnSurfaceEnvironment);
}

bool ReadScene(QlnImageLoader& loader)
{
    auto* reader = new QlnLwsReader();
    if (!reader->Read("data\\metaball_scene.lws")) {
        reader->Release();
        return false;
    }
    state->scene.Adopt(new QlnScene());
    QlnScene* scene = state->scene.Get();
    reader->BuildScene(scene, &loader);
    reader->Release();
    // The surface is placed by the first helper and seen through the first camera.
    if (scene->CameraCount() < 1 || scene->HelperCount() < 1)
        return false;
    scene->SetPreRenderCallback(MetaballDrawSurface);
    scene->Camera(0)->SetZoom(2.4f);
    scene->Camera(0)->SetAspect(0.65f);
    return true;
}

void PlaceBalls()
{
    for (int32_t i = 0; i < metaball::kBallCount; ++i)
        state->blob.balls[i] = metaball::BallPosition(i, state->ballPhase);
}

// The helper's matrix with its fourth column forced to (0, 0, 0, 1).
QlnMatrix BlobWorldMatrix(const QlnScene* owner)
{
    QlnMatrix world = owner->Helper(0)->WorldMatrix();
    world.m[3] = 0;
    world.m[7] = 0;
    world.m[11] = 0;
    world.m[15] = 1;
    return world;
}

LitVertex BatchVertex(const MetaballVertex& source)
{
    LitVertex vertex;
    vertex.x = kDrawScale * source.x;
    vertex.y = kDrawScale * source.y;
    vertex.z = kDrawScale * source.z;
    vertex.nx = source.nx;
    vertex.ny = source.ny;
    vertex.nz = source.nz;
    vertex.color = 0xFFFFFFFFu;
    vertex.u = 0;
    vertex.v = 0;
    return vertex;
}

} // namespace

MetaballSurface& MetaballBlob() { return state->blob; }

void MetaballDrawSurface(QlnScene* owner)
{
    MetaballSurface& blob = state->blob;
    LitVertex* batch = state->batch;
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->SetMode(RenderMode::Lighting, kLightingOff);
    blob.ComputeFieldNormals();
    state->blobSurface->Apply();
    device->SetWorldMatrix(BlobWorldMatrix(owner));
    int32_t count = 0;
    // The generator's triangles wind clockwise seen from outside, as the device keeps them.
    for (int32_t t = 0; t < blob.triangleCount; ++t) {
        if (count > kBatchFlush) {
            device->DrawTriangleList(batch, count);
            count = 0;
        }
        const MetaballTriangle& triangle = blob.triangles[t];
        batch[count++] = BatchVertex(blob.vertices[triangle.a]);
        batch[count++] = BatchVertex(blob.vertices[triangle.b]);
        batch[count++] = BatchVertex(blob.vertices[triangle.c]);
    }
    if (count > 0)
        device->DrawTriangleList(batch, count);
    device->PopState();
}

bool MetaballLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Metaball();
    QlnImage* texture = loader.Load("data\\metaball_texture.jpg");
    if (texture == nullptr)
        return false;
    MakeBlobSurface(texture);
    MetaballSurface& blob = state->blob;
    blob.Setup(metaball::kBallCount, kGridSize);
    blob.threshold = kThreshold;
    blob.influence = kInfluence;
    if (!ReadScene(loader))
        return false;
    state->backImage = loader.Load("data\\metaball_back.jpg");
    if (state->backImage == nullptr)
        return false;
    for (int32_t m = 0; m < state->scene->MeshCount(); ++m)
        TurnFacesOver(state->scene->Mesh(m));
    return true;
}

void MetaballReset() { state->partTime = 0; }

bool MetaballRender(float delta)
{
    const float t = state->partTime;
    QlnDevice::Current()->ClearDepth();
    state->blob.threshold = kThreshold;
    PlaceBalls();
    state->ballPhase += delta * kPhaseRate * kPhaseFactor;
    // The surface and the scene follow from this frame's time and balls alone: a frame that is
    // not drawn need not build them.
    if (QlnDevice::Current()->IsDrawing()) {
        state->blob.Polygonise();
        state->scene->UpdateAndRender(t);
    }

    const metaball::Backdrop backdrop = metaball::BackdropAt(t);
    const QlnColor grey{backdrop.grey, backdrop.grey, backdrop.grey, 1};
    state->backImage->DrawQuad(backdrop.left, 0, backdrop.right, kQlnTargetHeight, 0, 0, 1, 1, &grey,
                               kQuadAdditive | kQuadBilinear);
    if (t * 0.005f < 1)
        DrawStarFlare(t * 0.005f);
    DrawScanLinesAlternateTinted(delta, backdrop.grey);
    state->partTime = t + delta;
    return true;
}
