// The show's own LightWave files as the build made them: every object is made of triangles, so
// each polygon gives exactly one triangle, and every scene is a LightWave 5 scene whose items all
// become nodes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/mesh.h"
#include "engine/scene.h"
#include "lightwave/lwo_reader.h"
#include "lightwave/lws_reader.h"
#include "platform/load_failure.h"
#include "render/image_loader.h"
#include "support/offscreen_device.h"

namespace fs = std::filesystem;

namespace {

// Runs in the show directory, where the scenes find their objects by their data\ names, on a
// device, so that texture pictures become textures as in the show.
class ShowFiles : public testing::Test {
protected:
    void SetUp() override
    {
        const char* show = std::getenv("KELVARA_SHOW_DIR");
        if (!show || !fs::exists(fs::path(show) / "data"))
            GTEST_SKIP() << "no built show data";
        ASSERT_TRUE(device_.Ok());
        previous_ = fs::current_path();
        fs::current_path(show);
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        if (previous_.empty())
            return;
        fs::current_path(previous_);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every picture and object loads";
    }
    QlnOffscreenDevice device_;
    QlnImageLoader* images_ = new QlnImageLoader;
    fs::path previous_;

public:
    ~ShowFiles() override { images_->Release(); }
};

} // namespace

TEST_F(ShowFiles, EveryObjectIsTrianglesAndBuildsOneFacePerPolygon)
{
    int objects = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("data")) {
        if (entry.path().extension() != ".lwo")
            continue;
        const std::string name = "data\\" + entry.path().filename().string();
        QlnLwoReader* reader = new QlnLwoReader;
        ASSERT_TRUE(reader->Read(name.c_str())) << QlnLastLoadFailure().Describe();
        for (const QlnLwoPolygon& polygon : reader->Object()->polygons)
            ASSERT_EQ(polygon.VertexCount(), 3) << name;
        QlnMesh* mesh = new QlnMesh;
        ASSERT_TRUE(reader->BuildMesh(mesh, nullptr, images_));
        EXPECT_EQ(mesh->FaceCount(), static_cast<int32_t>(reader->Object()->polygons.size())) << name;
        for (int32_t f = 0; f < mesh->FaceCount(); ++f) {
            const QlnLwoPolygon& polygon = reader->Object()->polygons[static_cast<size_t>(f)];
            EXPECT_EQ(mesh->Face(f).index1, static_cast<int32_t>(polygon.indices[1])) << name;
        }
        mesh->Release();
        reader->Release();
        ++objects;
    }
    EXPECT_GE(objects, 10);
}

TEST_F(ShowFiles, EverySceneReadsAndEveryItemBecomesANode)
{
    int scenes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("data")) {
        if (entry.path().extension() != ".lws")
            continue;
        const std::string name = "data\\" + entry.path().filename().string();
        QlnLwsReader* reader = new QlnLwsReader;
        ASSERT_TRUE(reader->Read(name.c_str())) << QlnLastLoadFailure().Describe();
        QlnScene* scene = new QlnScene;
        ASSERT_TRUE(reader->BuildScene(scene, images_));
        EXPECT_EQ(scene->NodeCount(), reader->Scene()->allItems.Count()) << name;
        EXPECT_GE(scene->NodeCount(), 1) << name;
        for (int32_t m = 0; m < scene->MeshCount(); ++m)
            scene->Mesh(m)->SetMorph(nullptr);
        scene->Release();
        reader->Release();
        ++scenes;
    }
    EXPECT_GE(scenes, 10);
}
