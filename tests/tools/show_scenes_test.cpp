// The scenes the data tool wrote into the show directory, built and animated with the show's own
// readers and scene engine (no device: only the nodes' matrices are looked at).
#include "show_data.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "lightwave/lws_reader.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A scene file of the show, built in the show directory (scenes name their objects relative to
// it) with stand-ins for every picture, so that no device is needed.
class ShowScene {
public:
    explicit ShowScene(const char* name)
    {
        const std::filesystem::path saved = std::filesystem::current_path();
        std::filesystem::current_path(ShowDirectory());
        for (const auto& entry : std::filesystem::directory_iterator("data")) {
            if (entry.path().extension() != ".jpg")
                continue;
            auto* stand_in = new QlnImage;
            loader_->AddEntry(("data\\" + entry.path().filename().string()).c_str(), stand_in);
            stand_in->Release();
        }
        const std::string path = std::string("data/") + name;
        built_ = reader_->Read(path.c_str()) && reader_->BuildScene(scene_, loader_);
        std::filesystem::current_path(saved);
    }
    ~ShowScene()
    {
        scene_->Release();
        reader_->Release();
        loader_->Release();
    }
    ShowScene(const ShowScene&) = delete;
    ShowScene& operator=(const ShowScene&) = delete;

    bool Built() const { return built_; }
    QlnScene& Scene() const { return *scene_; }

private:
    QlnImageLoader* loader_ = new QlnImageLoader;
    QlnLwsReader* reader_ = new QlnLwsReader;
    QlnScene* scene_ = new QlnScene;
    bool built_ = false;
};

// The plates are the meshes drawn with the plate pictures' surfaces.
bool IsCreditPlate(const QlnMesh& mesh)
{
    const QlnSurface* surface = mesh.FaceCount() > 0 ? mesh.Face(0).surface : nullptr;
    return surface != nullptr && std::strncmp(surface->Name(), "credits_plate", 13) == 0;
}

} // namespace

// The credit plates are double-sided pictures of text: seen from behind they read mirrored. At
// every moment of the part, every plate with a corner in the camera's view turns its front (the
// side its triangles run clockwise on, toward -z in its own space) toward the camera.
TEST(ShowScenes, NoCreditPlateIsSeenFromBehind)
{
    const ShowScene credits("credits_scene.lws");
    ASSERT_TRUE(credits.Built());
    QlnScene& scene = credits.Scene();
    ASSERT_GT(scene.CameraCount(), 0);
    const QlnCamera& camera = *scene.Camera(0);
    int platesSeen = 0;
    for (float frame = 0; frame <= 4020; frame += 6) { // the part plays 4020 frames, 120 a second
        scene.Update(frame);
        QlnMatrix cameraWorld;
        Invert(cameraWorld, camera.ViewMatrix());
        const QlnVector eye = TransformPoint({0, 0, 0}, cameraWorld);
        for (int32_t m = 0; m < scene.MeshCount(); ++m) {
            const QlnMesh& plate = *scene.Mesh(m);
            if (!IsCreditPlate(plate))
                continue;
            const QlnVector front = TransformNormal({0, 0, -1}, plate.WorldMatrix());
            for (int32_t i = 0; i < plate.VertexCount(); ++i) {
                const LitVertex& v = plate.Vertex(i);
                const QlnVector corner = TransformPoint({v.x, v.y, v.z}, plate.WorldMatrix());
                const QlnVector seen = TransformPoint(corner, camera.ViewMatrix());
                // The view at the part's zoom of 2.6 reaches about 49 degrees to the side and 34
                // up and down; a little more, for the camera's rocking.
                if (seen.z < 0.5f || std::fabs(seen.x) > 1.3f * seen.z || std::fabs(seen.y) > 0.8f * seen.z)
                    continue;
                ++platesSeen;
                EXPECT_GT(Dot(front, eye - corner), 0.0f) << plate.Face(0).surface->Name() << " at frame " << frame;
                break;
            }
        }
    }
    EXPECT_GT(platesSeen, 500) << "the plates are in view for most of the part";
}

// The blob part lays its sprites out with the view's own turn and the blob's place, and the
// device takes them through the view once more: at rest (before the part turns and heaves the
// blob) each sprite must sit on the drawn blob, just off the vertex it takes. And the vertices it
// takes, every second one of the first 600, are spread over the whole blob, not one side of it.
TEST(ShowScenes, BlobSpritesSitOnTheBlobAtRest)
{
    const ShowScene blob("blobb_ball.lws");
    ASSERT_TRUE(blob.Built());
    QlnScene& scene = blob.Scene();
    ASSERT_GT(scene.CameraCount(), 0);
    ASSERT_GT(scene.MeshCount(), 0);
    scene.Update(0);
    const QlnMatrix& view = scene.Camera(0)->ViewMatrix();
    const QlnMesh& mesh = *scene.Mesh(0);
    ASSERT_GE(mesh.VertexCount(), 599);
    QlnMatrix sprites = view;
    for (int k = 12; k < 15; ++k)
        sprites[k] = mesh.WorldMatrix()[k];
    QlnVector centre{0, 0, 0};
    float radius = 0;
    for (int32_t i = 0; i < 600; i += 2) {
        const LitVertex& v = mesh.Vertex(i);
        const QlnVector lifted{v.x + 0.1f * v.nx, v.y + 0.1f * v.ny, v.z + 0.1f * v.nz};
        const QlnVector sprite = TransformPoint(TransformPoint(lifted, sprites), view);
        const QlnVector onBlob = TransformPoint(TransformPoint(lifted, mesh.WorldMatrix()), view);
        EXPECT_LT(Length(sprite - onBlob), 0.02f) << "sprite of vertex " << i;
        centre = centre + QlnVector{v.x, v.y, v.z} * (1.0f / 300);
        radius = std::max(radius, Length({v.x, v.y, v.z}));
    }
    EXPECT_LT(Length(centre), 0.05f * radius) << "the sprites' vertices gather on one side";
}
