#include "overlay/star_flare.h"

#include "engine/camera.h"
#include "engine/keyframes.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "lightwave/lws_reader.h"
#include "show_data_fixture.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr QlnColor kNight{0.2f, 0.1f, 0.1f, 1}; // b, g, r: a dark blue background

// On a 640 x 480 target the star's camera (40 units away, zoom 12, aspect 0.65) puts a point
// (x, y) of the star's plane here.
struct Pixel {
    int x, y;
};
Pixel StarPlanePixel(float x, float y)
{
    const float c = 1.0f / std::tan(3.1415927f / 12.0f / 2);
    return {static_cast<int>(320 + 320 * c * 0.65f * x / 40), static_cast<int>(240 - 240 * c * y / 40)};
}

int Brightness(const QlnRgba& p) { return p.r + p.g + p.b; }

class StarFlareTest : public ShowDataTest {
protected:
    void SetUp() override
    {
        ShowDataTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(StarFlareLoad(loader()));
        ASSERT_NE(StarScene(), nullptr);
    }

    QlnMesh* Star() const { return StarScene()->Mesh(0); }

    QlnRgba DrawnAt(float progress, Pixel at)
    {
        ClearTo(kNight);
        DrawStarFlare(progress);
        EXPECT_NO_FATAL_FAILURE(ReadFrame());
        return At(at.x, at.y);
    }
};

// A channel whose x is the scene time / 1000 at its keys 0, 2000 and 4000.
QlnKeyframes* TimeProbe()
{
    auto* channel = new QlnKeyframes(QlnKeyframes::kKeyframeName, 3, 3);
    for (int i = 0; i < 3; ++i) {
        channel->Key(i).time = 2000.0f * i;
        channel->Key(i).values[0] = 2.0f * i;
    }
    return channel;
}

} // namespace

TEST_F(StarFlareTest, TheLoadAdjustsTheStarScene)
{
    // As written, the star has a rotation channel like every LightWave item.
    auto* reader = new QlnLwsReader();
    auto* plain = new QlnScene();
    ASSERT_TRUE(reader->Read("data\\fx_star.lws"));
    ASSERT_TRUE(reader->BuildScene(plain, &loader()));
    reader->Release();
    ASSERT_GT(plain->MeshCount(), 0);
    EXPECT_NE(plain->Mesh(0)->RotationChannel(), nullptr);
    EXPECT_EQ(plain->Mesh(0)->Flags() & kQlnMeshNoZBuffer, 0);
    EXPECT_EQ(plain->Surface(0)->Flags(), kQlnSurfaceColorTexture | kQlnSurfaceFaceCoordinates);
    plain->Release();

    EXPECT_EQ(Star()->RotationChannel(), nullptr);
    EXPECT_NE(Star()->PositionChannel(), nullptr);
    EXPECT_NE(Star()->Flags() & kQlnMeshNoZBuffer, 0);
    ASSERT_GT(StarScene()->CameraCount(), 0);
    EXPECT_FLOAT_EQ(StarScene()->Camera(0)->Aspect(), 0.65f);
    EXPECT_EQ(StarScene()->Surface(0)->Flags(), 12);
    ASSERT_NE(StarScene()->Surface(0)->ColorTexture(), nullptr);
}

TEST_F(StarFlareTest, ProgressIsClampedAndSetsTurnFadeAndSceneTime)
{
    // Heading 2 sin p and bank 3 sin 2p of the clamped progress p, worked out by hand.
    struct Case {
        float progress, clamped;
        uint32_t alpha;
        float heading, bank;
    } cases[] = {{0, 0, 255, 0, 0},
                 {0.5f, 0.5f, 127, 0.958851f, 2.524413f},
                 {1, 1, 0, 1.682942f, 2.727892f},
                 {1.5f, 1, 0, 1.682942f, 2.727892f},
                 {-0.5f, 0, 255, 0, 0}};
    Star()->SetPositionChannel(TimeProbe());
    Star()->PositionChannel()->Release();
    const float pitch = Star()->Rotation().x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        DrawStarFlare(c.progress);
        EXPECT_FLOAT_EQ(Star()->Rotation().x, pitch);
        EXPECT_NEAR(Star()->Rotation().y, c.heading, 1e-5);
        EXPECT_NEAR(Star()->Rotation().z, c.bank, 1e-5);
        ASSERT_GT(Star()->VertexCount(), 0);
        for (int32_t i = 0; i < Star()->VertexCount(); ++i)
            ASSERT_EQ(Star()->Vertex(i).color, c.alpha << 24 | 0xFFFFFFu) << "vertex " << i;
        // The probe's x is exact at its keys: time 0 gives 0, time 2000 gives 2.
        if (c.clamped == 0 || c.clamped == 1)
            EXPECT_FLOAT_EQ(Star()->Position().x, 2 * c.clamped);
        else
            EXPECT_NEAR(Star()->Position().x, 1, 0.25);
    }
}

TEST_F(StarFlareTest, DrawsABrightMultiPointedStarThatDissolves)
{
    const Pixel centre = StarPlanePixel(0, 0);
    const Pixel onLongSpike = StarPlanePixel(3.5f, 0);
    const Pixel betweenSpikes = StarPlanePixel(1.11f, 1.66f); // radius 2 at 56.25 degrees
    const QlnRgba night = DrawnAt(0, {4, 4});
    EXPECT_GT(Brightness(DrawnAt(0, centre)), 650);
    EXPECT_GT(Brightness(DrawnAt(0, onLongSpike)), 600);
    EXPECT_EQ(DrawnAt(0, betweenSpikes), night);

    int previous = 3 * 255 + 1;
    for (float p : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f}) {
        const int bright = Brightness(DrawnAt(p, centre));
        char name[32];
        std::snprintf(name, sizeof name, "star_flare_%03d.png", static_cast<int>(p * 100));
        Keep(name);
        EXPECT_LT(bright, previous) << "progress " << p;
        previous = p < 1 ? bright : previous;
    }
    for (float p : {1.0f, 1.5f}) {
        DrawnAt(p, centre);
        int lit = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                lit += At(x, y) == night ? 0 : 1;
        EXPECT_EQ(lit, 0) << "progress " << p << " leaves the background alone";
    }
}
