#include "engine/mesh.h"
#include "engine/surface.h"
#include "render/gl_layer.h"

#include "draw_test_util.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// A mesh of `faces` small triangles, all of one surface.
QlnMesh* MakeTriangles(int32_t faces, QlnSurface* surface)
{
    auto* mesh = new QlnMesh;
    mesh->Allocate(3, faces);
    mesh->Vertex(1).x = 0.1f;
    mesh->Vertex(2).y = 0.1f;
    for (int32_t f = 0; f < faces; ++f)
        mesh->Face(f) = QlnFace{0, 1, 2, 0, 0, 0, 0, 0, 0, surface};
    mesh->AddSurface(surface);
    return mesh;
}

struct CallbackLog {
    int32_t pre = 0, post = 0, lastPass = -1;
    int32_t drawsAtPre = -1, drawsAtPost = -1;
};
CallbackLog gLog;

void PreDraw(QlnMesh*, int32_t pass)
{
    ++gLog.pre;
    gLog.lastPass = pass;
    gLog.drawsAtPre = QlnDevice::Current()->FrameStats().drawCalls;
}

void PostDraw(QlnMesh*, int32_t pass)
{
    ++gLog.post;
    gLog.lastPass = pass;
    gLog.drawsAtPost = QlnDevice::Current()->FrameStats().drawCalls;
}

QlnRenderState gStateAtPost;

void CaptureState(QlnMesh*, int32_t) { gStateAtPost = QlnDevice::Current()->Layer()->State(); }

} // namespace

using MeshDrawTest = EngineDrawTest;

// A batch is drawn when it holds 600 vertices: 200 faces fit one call, 250 need 600 + 150.
TEST_F(MeshDrawTest, FacesOfOneSurfaceDrawInBatchesOfAtMost600Vertices)
{
    const struct {
        int32_t faces, draws;
    } cases[] = {{1, 1}, {200, 1}, {201, 2}, {250, 2}, {400, 2}, {401, 3}};
    auto* surface = new QlnSurface;
    for (const auto& c : cases) {
        QlnMesh* mesh = MakeTriangles(c.faces, surface);
        StartCounting();
        mesh->Render(0);
        EXPECT_EQ(DrawsSinceStart(), c.draws) << c.faces << " faces";
        EXPECT_EQ(VerticesSinceStart(), 3 * c.faces) << c.faces << " faces";
        mesh->Release();
    }
    surface->Release();
}

// Faces alternating A, B, A, B draw one batch each, and each batch applies its surface again:
// every face is wound counter-clockwise on the screen, which A (single-sided) culls and B
// (double-sided) keeps, so only the faces of B show.
TEST_F(MeshDrawTest, EverySurfaceChangeStartsABatchAndAppliesTheSurface)
{
    auto* a = new QlnSurface("a");
    auto* b = new QlnSurface("b");
    b->SetFlags(kQlnSurfaceDoubleSided);
    QlnMesh mesh;
    mesh.Allocate(16, 8);
    const float centres[4][2] = {{-3, 2}, {3, 2}, {-3, -2}, {3, -2}};
    for (int32_t i = 0; i < 4; ++i)
        SetSquare(mesh, i * 4, i * 2, centres[i][0], centres[i][1], 0, 1, kRed, nullptr);
    mesh.AllocateFaces(4);
    for (int32_t i = 0; i < 4; ++i)
        mesh.Face(i) = QlnFace{i * 4, i * 4 + 2, i * 4 + 1, 0, 0, 0, 0, 0, 0, i % 2 == 0 ? a : b};
    ApplyCamera();
    mesh.Transform(Identity());
    StartCounting();
    mesh.Render(0);
    EXPECT_EQ(DrawsSinceStart(), 4);
    EXPECT_EQ(VerticesSinceStart(), 12);

    // Probe each triangle's centroid: (cx - 1/3, cy + 1/3).
    target().Read();
    for (int32_t i = 0; i < 4; ++i) {
        const QlnRgba pixel = PixelAt({centres[i][0] - 1.0f / 3, centres[i][1] + 1.0f / 3, 0});
        EXPECT_EQ(pixel.r > 128, i % 2 == 1) << "face " << i;
    }
    // The probes do hit the faces: with A double-sided too, all four show.
    a->SetFlags(kQlnSurfaceDoubleSided);
    device()->Clear(kClearTarget | kClearDepth, nullptr);
    mesh.Render(0);
    target().Read();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_GT(PixelAt({centres[i][0] - 1.0f / 3, centres[i][1] + 1.0f / 3, 0}).r, 128) << "face " << i;
    a->Release();
    b->Release();
}

// Pass 0 skips the faces of an additive surface; pass 1 draws them without writing depth, so a
// farther opaque square drawn afterwards still shows through the nearer additive one.
TEST_F(MeshDrawTest, AdditiveFacesDrawInPassOneWithoutDepthWrites)
{
    auto* glow = new QlnSurface;
    glow->SetFlags(kQlnSurfaceAdditive | kQlnSurfaceDoubleSided);
    auto* solid = new QlnSurface;
    QlnMesh near, far;
    near.Allocate(4, 2);
    far.Allocate(4, 2);
    SetSquare(near, 0, 0, 0, 0, -2, 2, kRed, glow);
    SetSquare(far, 0, 0, 0, 0, 3, 2, kBlue, solid);
    ApplyCamera();
    near.Transform(Identity());
    far.Transform(Identity());

    StartCounting();
    near.Render(0);
    EXPECT_EQ(DrawsSinceStart(), 0);
    near.Render(1);
    EXPECT_EQ(DrawsSinceStart(), 1);
    EXPECT_EQ(VerticesSinceStart(), 6);
    far.Render(0);
    target().Read();
    const QlnRgba centre = PixelAt({0, 0, -2});
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.r, 50);

    // RenderAll draws both passes; the depth writes are back on after it.
    device()->Clear(kClearTarget | kClearDepth, nullptr);
    solid->SetFlags(0);
    SetSquare(near, 0, 0, 0, 0, -2, 2, kRed, solid);
    near.RenderAll();
    far.Render(0);
    target().Read();
    EXPECT_GT(PixelAt({0, 0, -2}).r, 200);
    glow->Release();
    solid->Release();
}

// With the sphere test on, a mesh behind the camera is skipped before either callback runs; one
// in front calls the pre-draw callback before its first batch and the post-draw after its last.
TEST_F(MeshDrawTest, SphereTestSkipsMeshesOutsideTheViewWithoutCallbacks)
{
    const struct {
        const char* what;
        QlnVector position;
        int32_t flags, draws, callbacks;
    } cases[] = {
        {"in front", {0, 0, 0}, kQlnMeshCullSphere, 1, 1},
        {"behind the camera", {0, 0, -30}, kQlnMeshCullSphere, 0, 0},
        {"behind, no sphere test", {0, 0, -30}, 0, 1, 1},
        {"hidden", {0, 0, 0}, kQlnMeshHidden, 0, 0},
    };
    auto* surface = new QlnSurface;
    ApplyCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QlnMesh* mesh = MakeTriangles(3, surface);
        mesh->ComputeBound();
        mesh->SetFlags(c.flags);
        mesh->SetPosition(c.position);
        mesh->Transform(Identity());
        mesh->SetPreDrawCallback(PreDraw);
        mesh->SetPostDrawCallback(PostDraw);
        gLog = CallbackLog{};
        const int32_t depth = device()->StateDepth();
        StartCounting();
        mesh->Render(0);
        EXPECT_EQ(DrawsSinceStart(), c.draws);
        EXPECT_EQ(gLog.pre, c.callbacks);
        EXPECT_EQ(gLog.post, c.callbacks);
        EXPECT_EQ(device()->StateDepth(), depth);
        if (c.callbacks > 0) {
            EXPECT_EQ(gLog.lastPass, 0);
            EXPECT_EQ(gLog.drawsAtPost - gLog.drawsAtPre, c.draws);
        }
        mesh->Release();
    }
    surface->Release();
}

TEST_F(MeshDrawTest, MeshWithoutFacesStillCallsBothCallbacks)
{
    QlnMesh mesh;
    mesh.SetPreDrawCallback(PreDraw);
    mesh.SetPostDrawCallback(PostDraw);
    gLog = CallbackLog{};
    StartCounting();
    mesh.Render(1);
    EXPECT_EQ(DrawsSinceStart(), 0);
    EXPECT_EQ(gLog.pre, 1);
    EXPECT_EQ(gLog.post, 1);
    EXPECT_EQ(gLog.lastPass, 1);
}

// The mesh flags switch fog and depth buffering off while it draws, and pass 1 stops depth
// writes; the post-draw callback still sees them, and the device has them back afterwards.
TEST_F(MeshDrawTest, FlagsChangeFogAndDepthOnlyWhileTheMeshDraws)
{
    const struct {
        int32_t flags, pass;
        bool fog, depthTest, depthWrite;
    } cases[] = {
        {0, 0, true, true, true},
        {kQlnMeshNoFog, 0, false, true, true},
        {kQlnMeshNoZBuffer, 0, true, false, false},
        {0, 1, true, true, false},
    };
    auto* surface = new QlnSurface;
    device()->SetMode(RenderMode::Fog, kFogLinear);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags * 10 + c.pass);
        QlnMesh* mesh = MakeTriangles(1, surface);
        mesh->SetFlags(c.flags);
        mesh->SetPostDrawCallback(CaptureState);
        const QlnRenderState before = device()->Layer()->State();
        mesh->Render(c.pass);
        EXPECT_EQ(gStateAtPost.fogEnable, c.fog);
        EXPECT_EQ(gStateAtPost.zEnable, c.depthTest);
        EXPECT_EQ(gStateAtPost.zEnable && gStateAtPost.zWrite, c.depthWrite);
        EXPECT_TRUE(device()->Layer()->State().fogEnable);
        EXPECT_EQ(device()->Layer()->State().zWrite, before.zWrite);
        mesh->Release();
    }
    surface->Release();
}
