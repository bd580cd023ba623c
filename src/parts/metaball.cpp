#include "parts/metaball.h"

#include "engine/camera.h"
#include "engine/helper.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/lws_reader.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/show_singletons.h"
#include "overlay/star_flare.h"
#include "parts/metaball_motion.h"
#include "parts/metaball_surface.h"
#include "parts/face_turn.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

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

float partTime = 0;
float ballPhase = -75.0f;  // runs on across resets
MetaballSurface blob;
QlnScene* scene = nullptr;
QlnSurface* blobSurface = nullptr;
QlnImage* backImage = nullptr;
LitVertex batch[kBatchSize];

// Load runs once in the show; a further load (tests) first drops what the last one made.
void ReleaseLoaded()
{
    QlnReleaseAndClear(blobSurface);
    QlnReleaseAndClear(scene);
    backImage = nullptr;
}

void MakeBlobSurface(QlnImage* image)
{
    auto* texture = new QlnTexture("metaball_texture");
    texture->SetImage(image);
    blobSurface = new QlnSurface("metaball_blob");
    blobSurface->SetEnvironmentTexture(texture);
    texture->Release();  // the surface holds it now; the image stays the loader's
    blobSurface->SetFlags(kQlnSurfaceEnvironment);
}

bool ReadScene(QlnImageLoader* loader)
{
    auto* reader = new QlnLwsReader();
    if (!reader->Read("data\\metaball_scene.lws")) {
        reader->Release();
        return false;
    }
    scene = new QlnScene();
    reader->BuildScene(scene, loader);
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
        blob.balls[i] = metaball::BallPosition(i, ballPhase);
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

MetaballSurface& MetaballBlob() { return blob; }

void MetaballDrawSurface(QlnScene* owner)
{
    QlnDevice* device = QlnDevice::Current();
    device->PushState();
    device->SetMode(RenderMode::Lighting, kLightingOff);
    blob.ComputeFieldNormals();
    blobSurface->Apply();
    device->SetWorldMatrix(BlobWorldMatrix(owner));
    int32_t count = 0;
    // The generator's triangles face the other way round from the device's: each goes c, b, a.
    for (int32_t t = 0; t < blob.triangleCount; ++t) {
        if (count > kBatchFlush) {
            device->DrawTriangleList(batch, count);
            count = 0;
        }
        const MetaballTriangle& triangle = blob.triangles[t];
        batch[count++] = BatchVertex(blob.vertices[triangle.c]);
        batch[count++] = BatchVertex(blob.vertices[triangle.b]);
        batch[count++] = BatchVertex(blob.vertices[triangle.a]);
    }
    if (count > 0)
        device->DrawTriangleList(batch, count);
    device->PopState();
}

bool MetaballLoad()
{
    ReleaseLoaded();
    QlnImageLoader* loader = ShowImageLoader();
    if (loader == nullptr)
        return false;
    QlnImage* texture = loader->Load("data\\metaball_texture.jpg");
    if (texture == nullptr)
        return false;
    MakeBlobSurface(texture);
    blob.Setup(metaball::kBallCount, kGridSize);
    blob.threshold = kThreshold;
    blob.influence = kInfluence;
    if (!ReadScene(loader))
        return false;
    backImage = loader->Load("data\\metaball_back.jpg");
    if (backImage == nullptr)
        return false;
    for (int32_t m = 0; m < scene->MeshCount(); ++m)
        TurnFacesOver(scene->Mesh(m));
    return true;
}

void MetaballReset() { partTime = 0; }

bool MetaballRender()
{
    const float delta = ShowTimer()->Delta();
    QlnDevice::Current()->ClearDepth();
    blob.threshold = kThreshold;
    PlaceBalls();
    ballPhase += delta * kPhaseRate * kPhaseFactor;
    blob.Polygonise();
    scene->UpdateAndRender(partTime);

    const metaball::Backdrop backdrop = metaball::BackdropAt(partTime);
    const QlnColor grey{backdrop.grey, backdrop.grey, backdrop.grey, 1};
    backImage->DrawQuad(backdrop.left, 0, backdrop.right, 480, 0, 0, 1, 1, &grey, kQuadAdditive | kQuadBilinear);
    if (partTime * 0.005f < 1)
        DrawStarFlare(partTime * 0.005f);
    DrawScanLinesAlternateTinted(backdrop.grey);
    partTime += delta;
    return true;
}
