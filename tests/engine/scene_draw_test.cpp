// The scene's frame on an offscreen device. This file reads the 3D layer's state record, whose
// light record shares its name with the engine's light, so it does not include engine/light.h.
#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/fountain.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "render/gl_layer.h"

#include "draw_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// What the callbacks saw, in the order they ran.
struct RenderLog {
    std::vector<const char*> calls;
    int32_t depthAtPre = -1, depthAtPost = -1;
    QlnRenderState stateAtPost;
};
RenderLog gLog;

void PreRender(QlnScene*)
{
    gLog.calls.push_back("pre");
    gLog.depthAtPre = QlnDevice::Current()->StateDepth();
    // Changes made here are undone before the nodes draw.
    QlnDevice::Current()->SetMode(RenderMode::Cull, kCullClockwise);
}

void PostRender(QlnScene*)
{
    gLog.calls.push_back("post");
    gLog.depthAtPost = QlnDevice::Current()->StateDepth();
    gLog.stateAtPost = QlnDevice::Current()->Layer()->State();
}

void MeshPreDraw(QlnMesh*, int32_t pass) { gLog.calls.push_back(pass == 0 ? "mesh 0" : "mesh 1"); }

bool SameState(const QlnRenderState& a, const QlnRenderState& b)
{
    return a == b;
}

} // namespace

class SceneDrawTest : public EngineDrawTest {
protected:
    void SetUp() override
    {
        EngineDrawTest::SetUp();
        gLog = RenderLog{};
        scene_ = new QlnScene;
    }
    void TearDown() override
    {
        scene_->Release();
        EngineDrawTest::TearDown();
    }
    const QlnRenderState& State() const { return device()->Layer()->State(); }

    QlnScene* scene_ = nullptr;
};

// The scene sets depth, lighting and fog modes of its own; all of it is undone afterwards.
TEST_F(SceneDrawTest, EmptySceneDrawsNothingAndLeavesTheDeviceAsItFoundIt)
{
    device()->SetMode(RenderMode::ZBuffer, kZBufferOff);
    device()->SetMode(RenderMode::Fog, kFogLinear);
    device()->SetMode(RenderMode::Lighting, kLightingOn);
    device()->SetProjection(1, 50, 0.5f, 1);
    const QlnRenderState before = State();
    const int32_t depth = device()->StateDepth();
    scene_->SetPostRenderCallback(PostRender);
    StartCounting();
    scene_->Render();
    EXPECT_EQ(DrawsSinceStart(), 0);
    EXPECT_EQ(device()->StateDepth(), depth);
    EXPECT_TRUE(SameState(State(), before));
    // Inside the frame: depth buffering on, lighting and fog off, and no camera set a projection.
    EXPECT_TRUE(gLog.stateAtPost.zEnable);
    EXPECT_FALSE(gLog.stateAtPost.lighting);
    EXPECT_FALSE(gLog.stateAtPost.fogEnable);
    ExpectMatrixNear(gLog.stateAtPost.projection, before.projection, 0);
}

TEST_F(SceneDrawTest, CallbacksRunAroundTheNodesWithTheFirstCameraApplied)
{
    auto* mesh = new QlnMesh;
    mesh->SetPreDrawCallback(MeshPreDraw);
    scene_->AddMesh(mesh);
    scene_->AddRoot(mesh);
    mesh->Release();
    QlnCamera* cameras[2] = {new QlnCamera, new QlnCamera};
    cameras[0]->SetPosition({0, 0, -10});
    cameras[1]->SetPosition({0, 0, 99});
    for (QlnCamera* camera : cameras) {
        camera->SetAspect(0.65f);
        scene_->AddCamera(camera);
        scene_->AddRoot(camera);
        camera->Release();
    }
    scene_->SetPreRenderCallback(PreRender);
    scene_->SetPostRenderCallback(PostRender);
    const int32_t depth = device()->StateDepth();
    scene_->UpdateAndRender(0);

    ASSERT_EQ(gLog.calls.size(), 4u);
    EXPECT_STREQ(gLog.calls[0], "pre");
    EXPECT_STREQ(gLog.calls[1], "mesh 0");
    EXPECT_STREQ(gLog.calls[2], "mesh 1");
    EXPECT_STREQ(gLog.calls[3], "post");
    // The pre-render callback has a saved state of its own; the post-render callback does not.
    EXPECT_EQ(gLog.depthAtPre, depth + 2);
    EXPECT_EQ(gLog.depthAtPost, depth + 1);
    EXPECT_EQ(gLog.stateAtPost.cull, QlnCullMode::CounterClockwise);

    const QlnMatrix& projection = gLog.stateAtPost.projection;
    EXPECT_NEAR(projection[5], 1.7320508f, 1e-5f);
    EXPECT_NEAR(projection[0], 1.7320508f * 0.65f, 1e-5f);
    EXPECT_NEAR(projection[10], 256.0f / (256.0f - 0.01f), 1e-6f);
    EXPECT_EQ(projection[11], 1);
    EXPECT_NEAR(projection[14], -0.01f * 256.0f / (256.0f - 0.01f), 1e-7f);
    ExpectVectorNear(TransformPoint({0, 0, 0}, gLog.stateAtPost.view), {0, 0, 10});
}

TEST_F(SceneDrawTest, FogIsAppliedWithItsColourAndRange)
{
    auto* fog = new QlnFog;
    fog->SetColor(QlnColor{0, 0, 1, 1});
    fog->SetStart(2);
    fog->SetEnd(9);
    scene_->SetFog(fog);
    fog->Release();
    scene_->SetPostRenderCallback(PostRender);
    scene_->UpdateAndRender(0);
    EXPECT_TRUE(gLog.stateAtPost.fogEnable);
    EXPECT_EQ(gLog.stateAtPost.fogColor, 0xFFFF0000u);
    EXPECT_EQ(gLog.stateAtPost.fogStart, 2);
    EXPECT_EQ(gLog.stateAtPost.fogEnd, 9);
}

// Particle systems are in the all-nodes list and in their own, so each draws twice a frame.
TEST_F(SceneDrawTest, ParticleSystemsDrawTwicePerFrame)
{
    auto* surface = new QlnSurface;
    for (int32_t i = 0; i < 2; ++i) {
        auto* sprite = new QlnSprite;
        sprite->SetSurface(surface);
        scene_->AddParticleSystem(sprite);
        sprite->Release();
    }
    surface->Release();
    StartCounting();
    scene_->Render();
    EXPECT_EQ(DrawsSinceStart(), 4);
    EXPECT_EQ(VerticesSinceStart(), 16);
}

TEST_F(SceneDrawTest, ParticleSystemsWithoutSurfaceHiddenOrInPassOneDrawNothing)
{
    auto* surface = new QlnSurface;
    QlnSprite bare;
    QlnSprite hidden;
    hidden.SetSurface(surface);
    hidden.SetFlags(kQlnParticlesHidden);
    QlnFountain fountain(7);
    fountain.SetSurface(surface);
    StartCounting();
    bare.Render(0);
    hidden.Render(0);
    fountain.Render(1);
    EXPECT_EQ(DrawsSinceStart(), 0);
    fountain.Render(0);
    EXPECT_EQ(DrawsSinceStart(), 7);
    EXPECT_EQ(VerticesSinceStart(), 28);
    surface->Release();
}

// A sprite of size 2 at (0, 0, 5) before an untransformed camera covers view x and y from -2 to
// 2 at depth 5: with cot 30 degrees = 1.732 and aspect 0.75 that is target x 154..486, y 74..406.
// The surface decides the culling, and the quad winds counter-clockwise: it needs a double-sided one.
TEST_F(SceneDrawTest, SpriteFacesTheCameraAtItsPosition)
{
    auto* surface = new QlnSurface;
    surface->SetFlags(kQlnSurfaceDoubleSided);
    auto* sprite = new QlnSprite;
    sprite->SetSurface(surface);
    sprite->SetSize(2);
    sprite->SetPosition({0, 0, 5});
    sprite->SetColor(QlnColor{0, 1, 0, 1});
    scene_->AddParticleSystem(sprite);
    auto* camera = new QlnCamera;
    scene_->AddCamera(camera);
    scene_->AddRoot(camera);
    scene_->UpdateAndRender(0);
    target().Read();
    const struct {
        int32_t x, y;
        bool covered;
    } probes[] = {{160, 80, true},   {480, 80, true},   {160, 400, true}, {480, 400, true}, {320, 240, true},
                  {148, 240, false}, {492, 240, false}, {320, 68, false}, {320, 412, false}};
    for (const auto& p : probes) {
        const QlnRgba pixel = target().AtTarget(p.x, p.y);
        EXPECT_EQ(pixel.g > 200 && pixel.r < 50, p.covered) << p.x << ", " << p.y;
    }
    sprite->Release();
    camera->Release();
    surface->Release();
}
