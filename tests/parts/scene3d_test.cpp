#include "parts/scene3d.h"
#include "parts/scene3d_puffs.h"

#include "engine/camera.h"
#include "engine/fountain.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "generated_part_fixture.h"

#include <cmath>

using namespace scene3d;

TEST(Scene3dPuffs, AtPartTimeZero)
{
    const QlnVector lower = LowerPuffPosition(0, 0);
    EXPECT_FLOAT_EQ(lower.x, 0);
    EXPECT_FLOAT_EQ(lower.y, 0.75f);
    EXPECT_FLOAT_EQ(lower.z, 0.5f);
    EXPECT_FLOAT_EQ(PuffSize(0, 0), 0.21f);
    const QlnVector upper = UpperPuffPosition(0, 0);
    EXPECT_FLOAT_EQ(upper.x, 0.5f);
    EXPECT_FLOAT_EQ(upper.y, 1.8f);
    EXPECT_NEAR(upper.z, 0, 1e-7);

    const Sway sway = BackgroundSway(0);
    EXPECT_FLOAT_EQ(sway.brightness, 0.8f);
    EXPECT_FLOAT_EQ(sway.overhang, 32);
    EXPECT_NEAR(BackgroundSway(78.54f).brightness, 1.0f, 1e-6);
}

TEST(Scene3dPuffs, TheUpperRingRunsAQuarterTurnAhead)
{
    // 0.01 radian per unit: the lower ring reaches the upper ring's place 50 pi units later.
    const float quarter = 50 * 3.14159265f;
    for (int32_t k : {0, 7, 31, 63}) {
        const QlnVector upper = UpperPuffPosition(k, 100);
        const QlnVector later = LowerPuffPosition(k, 100 + quarter);
        EXPECT_NEAR(upper.x, later.x, 1e-5) << k;
        EXPECT_NEAR(upper.z, later.z, 1e-5) << k;
        EXPECT_NEAR(std::hypot(upper.x, upper.z), 0.5, 1e-6);
    }
}

TEST(Scene3dPuffs, SizesRunAsAWaveAroundTheRingAndMayTurnNegative)
{
    // The wave's phase takes k pi / 32 but not the ring's turn.
    EXPECT_NEAR(PuffSize(32, 0), -0.19f, 1e-6);
    EXPECT_NEAR(PuffSize(16, 0), 0.01f, 1e-6);
    EXPECT_NEAR(PuffSize(0, 100), -0.187998, 1e-5); // 0.2 sin(3 + pi / 2) + 0.01 = 0.2 cos 3 + 0.01
}

namespace {

class Scene3dPartTest : public GeneratedPartTest {
protected:
    void PreparePictures() override
    {
        AddSolidPicture("data\\3dscene_back.jpg", 0xFF000000u);
        AddSolidPicture("data\\fx_line.jpg", 0xFF000000u);
    }

    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(Scene3dLoad(Loader()));
        Scene3dReset();
    }
};

} // namespace

TEST_F(Scene3dPartTest, TheFountainJoinsTheSceneAndEveryMeshIsCulledBySphere)
{
    QlnScene* scene = Scene();
    ASSERT_EQ(scene->ParticleSystemCount(), 1);
    EXPECT_EQ(scene->ParticleSystem(0), Fountain());
    EXPECT_EQ(scene->Node(scene->NodeCount() - 1), Fountain());
    EXPECT_EQ(scene->Root(scene->RootCount() - 1), Fountain());
    EXPECT_EQ(Fountain()->ParticleCount(), 110);
    EXPECT_FLOAT_EQ(Fountain()->Position().y, 0.65f);
    EXPECT_FLOAT_EQ(scene->Camera(0)->Aspect(), 0.65f);
    ASSERT_GT(scene->MeshCount(), 0);
    for (int32_t m = 0; m < scene->MeshCount(); ++m)
        EXPECT_NE(scene->Mesh(m)->Flags() & kQlnMeshCullSphere, 0) << m;
    // The set names a fog for its far wall.
    EXPECT_NE(scene->Fog(), nullptr);
}

TEST_F(Scene3dPartTest, TheSetCoversTheWholeViewThroughoutTheSlot)
{
    // The part never clears the colour buffer, so a pixel the set leaves undrawn would keep
    // whatever the previous frame left there: clear to a colour no texture has and look for it.
    const QlnColor marker{1, 0, 1, 1}; // magenta
    const QlnRgba magenta{255, 0, 255, 255};
    for (int partTime : {0, 480, 965}) {
        Scene3dReset();
        RenderAt(Scene3dRender, partTime, 10);
        Target()->Clear(kClearTarget | kClearDepth, &marker);
        Advance(1);
        Scene3dRender(Delta());
        ASSERT_TRUE(Target().Read());
        int uncovered = 0;
        for (int y = 33; y < 447; y += 3)
            for (int x = 0; x < 640; x += 3)
                uncovered += QlnPixelDistance(At(x, y), magenta) < 40 ? 1 : 0;
        EXPECT_EQ(uncovered, 0) << "at " << partTime;
    }
    Keep("scene3d_965.png");
}

TEST_F(Scene3dPartTest, ResetRespawnsTheFountain)
{
    RenderAt(Scene3dRender, 100, 10);
    EXPECT_GT(Fountain()->Particle(0).age, 0);
    Scene3dReset();
    for (int32_t i = 0; i < Fountain()->ParticleCount(); ++i) {
        ASSERT_FLOAT_EQ(Fountain()->Particle(i).age, 0) << i;
        ASSERT_FLOAT_EQ(Fountain()->Particle(i).position.y, 0.65f) << i;
    }
}

TEST(Scene3dLoad, FailsWhereThePicturesAreMissing)
{
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(Scene3dLoad(*loader));
    loader->Release();
}
