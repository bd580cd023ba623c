#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/fountain.h"
#include "engine/helper.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"

#include "engine_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A two-key position channel moving from (0, 0, 0) at t = 0 to (10, 0, 0) at t = 10.
QlnKeyframes* MakeLinearMove()
{
    auto* channel = new QlnKeyframes(QlnKeyframes::kKeyframeName, 2, 3);
    channel->Key(1).time = 10;
    channel->Key(1).values[0] = 10;
    return channel;
}

} // namespace

TEST(Scene, EachListHoldsItsOwnReference)
{
    auto* scene = new QlnScene;
    auto* mesh = new QlnMesh;
    scene->AddMesh(mesh);
    scene->AddRoot(mesh);
    EXPECT_EQ(mesh->RefCount(), 4);
    mesh->Release();
    EXPECT_EQ(mesh->RefCount(), 3);
    EXPECT_EQ(scene->MeshCount(), 1);
    EXPECT_EQ(scene->NodeCount(), 1);
    EXPECT_EQ(scene->RootCount(), 1);
    EXPECT_EQ(scene->Node(0), mesh);

    auto* fog = new QlnFog;
    scene->SetFog(fog);
    auto* surface = new QlnSurface("Skin");
    scene->AddSurface(surface);
    EXPECT_EQ(scene->FindSurface("SKIN"), surface);
    EXPECT_EQ(fog->RefCount(), 2);
    fog->AddRef();
    surface->AddRef();
    scene->Release();
    EXPECT_EQ(fog->RefCount(), 2);
    EXPECT_EQ(surface->RefCount(), 2);
    fog->Release();
    fog->Release();
    surface->Release();
    surface->Release();
}

TEST(Scene, TypedAddsAppendToTheAllNodesListInOrder)
{
    QlnScene* scene = new QlnScene;
    auto* camera = new QlnCamera;
    auto* helper = new QlnHelper;
    auto* fountain = new QlnFountain(3);
    scene->AddCamera(camera);
    scene->AddHelper(helper);
    scene->AddParticleSystem(fountain);
    EXPECT_FALSE(scene->AddMesh(nullptr));
    EXPECT_FALSE(scene->AddLight(nullptr));
    ASSERT_EQ(scene->NodeCount(), 3);
    EXPECT_EQ(scene->Node(0), camera);
    EXPECT_EQ(scene->Node(1), helper);
    EXPECT_EQ(scene->Node(2), fountain);
    EXPECT_EQ(scene->CameraCount(), 1);
    EXPECT_EQ(scene->HelperCount(), 1);
    EXPECT_EQ(scene->ParticleSystemCount(), 1);
    EXPECT_EQ(scene->ActiveCameraIndex(), 0);
    EXPECT_EQ(scene->Flags(), kQlnSceneZBuffer);
    for (QlnObject* node :
         {static_cast<QlnObject*>(camera), static_cast<QlnObject*>(helper), static_cast<QlnObject*>(fountain)})
        node->Release();
    scene->Release();
}

TEST(Scene, LightsAreNumberedInOrderOfAddition)
{
    QlnScene* scene = new QlnScene;
    QlnLight* lights[3];
    for (QlnLight*& light : lights) {
        light = new QlnLight;
        light->SetDeviceLightIndex(9);
        scene->AddLight(light);
        light->Release();
    }
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(lights[i]->DeviceLightIndex(), i);
    scene->Release();
}

// All channels are evaluated before any matrix is composed, so a child added ahead of its
// parent still follows the parent's position of the same frame.
TEST(Scene, UpdateAnimatesEveryNodeBeforeComposingFromTheRoots)
{
    QlnScene* scene = new QlnScene;
    auto* child = new QlnMesh;
    auto* parent = new QlnHelper;
    auto* stray = new QlnHelper;
    child->SetParent(parent);
    QlnKeyframes* move = MakeLinearMove();
    parent->SetPositionChannel(move);
    stray->SetPositionChannel(move);
    move->Release();
    scene->AddMesh(child);
    scene->AddHelper(parent);
    scene->AddHelper(stray);
    scene->AddRoot(parent);

    scene->Update(5);
    ExpectVectorNear(TransformPoint({0, 0, 0}, child->WorldMatrix()), {5, 0, 0});
    // Not under a root: animated, but its matrix is never recomposed.
    ExpectVectorNear(stray->Position(), {5, 0, 0});
    ExpectMatrixNear(stray->WorldMatrix(), Identity(), 0);

    // Before the first key every node sits at its first key.
    scene->Update(-20);
    ExpectVectorNear(TransformPoint({0, 0, 0}, child->WorldMatrix()), {0, 0, 0});

    for (QlnObject* node :
         {static_cast<QlnObject*>(child), static_cast<QlnObject*>(parent), static_cast<QlnObject*>(stray)})
        node->Release();
    scene->Release();
}

TEST(Scene, UpdateAnimatesTheFog)
{
    QlnScene* scene = new QlnScene;
    auto* fog = new QlnFog;
    QlnKeyframes* start = MakeConstantChannel({3});
    QlnKeyframes* end = MakeConstantChannel({40});
    fog->SetStartChannel(start);
    fog->SetEndChannel(end);
    start->Release();
    end->Release();
    scene->SetFog(fog);
    fog->Release();
    scene->Update(1);
    EXPECT_EQ(scene->Fog()->Start(), 3);
    EXPECT_EQ(scene->Fog()->End(), 40);
    scene->SetFog(nullptr);
    EXPECT_EQ(scene->Fog(), nullptr);
    scene->Release();
}

namespace {

std::vector<const char*> gDestroyed;

struct TracedMesh : QlnMesh {
    ~TracedMesh() override { gDestroyed.push_back("mesh"); }
};
struct TracedCamera : QlnCamera {
    ~TracedCamera() override { gDestroyed.push_back("camera"); }
};
struct TracedSurface : QlnSurface {
    ~TracedSurface() override { gDestroyed.push_back("surface"); }
};
struct TracedFog : QlnFog {
    ~TracedFog() override { gDestroyed.push_back("fog"); }
};
struct TracedFountain : QlnFountain {
    TracedFountain() : QlnFountain(1) {}
    ~TracedFountain() override { gDestroyed.push_back("fountain"); }
};

} // namespace

// A node goes when the last list holding it lets go: meshes and cameras with their typed lists,
// then the surfaces, the fog, and last the particle systems.
TEST(Scene, DestructionReleasesTheListsInOrder)
{
    gDestroyed.clear();
    QlnScene* scene = new QlnScene;
    QlnObject* objects[] = {new TracedFountain, new TracedFog, new TracedSurface, new TracedCamera, new TracedMesh};
    scene->AddParticleSystem(static_cast<QlnFountain*>(objects[0]));
    scene->SetFog(static_cast<QlnFog*>(objects[1]));
    scene->AddSurface(static_cast<QlnSurface*>(objects[2]));
    scene->AddCamera(static_cast<QlnCamera*>(objects[3]));
    scene->AddMesh(static_cast<QlnMesh*>(objects[4]));
    scene->AddRoot(static_cast<QlnMesh*>(objects[4]));
    for (QlnObject* object : objects)
        object->Release();
    EXPECT_TRUE(gDestroyed.empty());
    scene->Release();
    const std::vector<std::string> expected = {"mesh", "camera", "surface", "fog", "fountain"};
    ASSERT_EQ(gDestroyed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(gDestroyed[i], expected[i]);
}
