#include "parts/distort.h"
#include "parts/distort_deform.h"
#include "parts/distort_phrases.h"

#include "engine/mesh.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "generated_part_fixture.h"
#include "lightwave/lwo_reader.h"

using namespace distort;

namespace {

double Signed(QlnRandom& random) { return (random.Next15() - 16383) * static_cast<double>(1.0f / 16383); }

} // namespace

TEST(DistortPhrases, StayAtTheOriginUntilTheFirstPlacement)
{
    Phrases phrases;
    // 2.5 units do not pass the jitter period; the 0.01 steps of the clock may round either way.
    phrases.Advance(0, 1);
    phrases.Advance(1, 1);
    for (int32_t i = 0; i < kPhraseCount; ++i) {
        EXPECT_FLOAT_EQ(phrases.Position(i).x, 0);
        EXPECT_FLOAT_EQ(phrases.Position(i).y, 0);
        EXPECT_FLOAT_EQ(phrases.Position(i).z, 0);
    }
    EXPECT_NEAR(phrases.JitterClock(), 0.02, 1e-6);
}

TEST(DistortPhrases, ArePlacedFromTheSharedSequenceYThenX)
{
    Phrases phrases;
    QlnRandom expected(QlnRandom::Shared().State());
    const float t = 123;
    phrases.Advance(t, 3); // past 2.5 units at once
    EXPECT_FLOAT_EQ(phrases.JitterClock(), 0);
    const double xs[kPhraseCount][2] = {{6, 140}, {4, 112}, {5, -32}, {7, -50}, {6, 0}, {5, 32}, {7, -132}, {4, -180}};
    const double ys[kPhraseCount][2] = {{2, -100}, {1, -80}, {2, -60}, {1, -40}, {2, 100}, {1, 80}, {2, 60}, {1, 40}};
    // Depth 70 sin(0.01 t + phase) + 64 at t = 123 for the phases 0, 10.3, 20.6, 30.9, 40.12,
    // 50.15, 60.17 and 70.2, worked out by hand.
    const double depths[kPhraseCount] = {129.9742, 3.7607, 75.2316, 109.8442, 29.8706, 126.8389, -5.3254, 115.4957};
    for (int32_t i = 0; i < kPhraseCount; ++i) {
        const double ry = Signed(expected);
        const double rx = Signed(expected);
        EXPECT_NEAR(phrases.Position(i).y, ys[i][0] * ry + ys[i][1], 1e-4) << i;
        EXPECT_NEAR(phrases.Position(i).x, xs[i][0] * rx + xs[i][1], 1e-4) << i;
        EXPECT_NEAR(phrases.Position(i).z, depths[i], 1e-3) << i;
    }
    EXPECT_EQ(QlnRandom::Shared().State(), expected.State()) << "sixteen draws, no more";

    // The placement holds until the clock passes the period again.
    const QlnVector first = phrases.Position(0);
    phrases.Advance(t + 3, 2);
    EXPECT_FLOAT_EQ(phrases.Position(0).x, first.x);
    EXPECT_FLOAT_EQ(phrases.Position(0).y, first.y);
}

TEST(DistortPhrases, BrightnessFollowsEachPhrasesWave)
{
    // 0.4 (f + 1) of each phrase's own wave, worked out by hand at three times.
    struct Case {
        float t;
        double brightness[kPhraseCount];
    };
    const Case cases[] = {
        {0, {0.7832, 0.8000, 0.6327, 0.3667, 0.3723, 0.4000, 0.5476, 0.6347}},
        {37.5f, {0.7586, 0.5725, 0.0199, 0.0590, 0.2281, 0.6133, 0.0880, 0.2358}},
        {400, {0.4577, 0.7375, 0.1979, 0.6448, 0.7201, 0.2882, 0.1572, 0.7648}},
    };
    for (const Case& c : cases)
        for (int32_t i = 0; i < kPhraseCount; ++i)
            EXPECT_NEAR(PhraseBrightness(i, c.t), c.brightness[i], 2e-4) << i << " at " << c.t;
    EXPECT_STREQ(PhraseText(1), "into your grave ");
    EXPECT_STREQ(PhraseText(7), "be your god");
}

TEST(DistortDeform, WavesAtTimeZero)
{
    const DeformWaves waves = WavesAt(0);
    EXPECT_FLOAT_EQ(waves.phase, -32);
    EXPECT_FLOAT_EQ(waves.amplitude, 0.1f);
    EXPECT_FLOAT_EQ(waves.cx, 0.4f);
    EXPECT_FLOAT_EQ(waves.cy, 1.5f);
    EXPECT_FLOAT_EQ(waves.cz, 1.2f);
}

TEST(DistortDeform, ScalesTheRestPositionsWithoutAccumulating)
{
    auto* mesh = new QlnMesh();
    ASSERT_TRUE(mesh->Allocate(3, 1));
    mesh->Face(0) = {0, 1, 2};
    const float rest[9] = {0, 0, 0, 1, 0.5f, -0.25f, -0.3f, 1.2f, 0.8f};
    const float t = 812;
    Deform(mesh, rest, 3, t);
    const LitVertex once = mesh->Vertex(1);
    Deform(mesh, rest, 3, t);
    EXPECT_FLOAT_EQ(mesh->Vertex(1).x, once.x);
    EXPECT_FLOAT_EQ(mesh->Vertex(1).z, once.z);

    // Worked out by hand for time 812 (s = 60.9): A = -22.40588, g = 0.073122, cx = 1.467785,
    // cy = 0.949111, cz = 2.342563, so (1, 0.5, -0.25) scales by m = 0.904669.
    const double m = 0.904669;
    EXPECT_NEAR(once.x, m, 1e-3);
    EXPECT_NEAR(once.y, 0.5 * m, 1e-3);
    // A vertex at the origin never moves.
    EXPECT_FLOAT_EQ(mesh->Vertex(0).x, 0);
    EXPECT_FLOAT_EQ(mesh->Vertex(0).y, 0);
    // The normals are recomputed for the new shape.
    EXPECT_NE(mesh->Vertex(0).nz, 1.0f);
    mesh->Release();
}

namespace {

class DistortPartTest : public GeneratedPartTest {
protected:
    // The background and the scan lines add light everywhere; black, they leave the scenes alone.
    void PreparePictures() override
    {
        AddSolidPicture("data\\distort_back.jpg", 0xFF000000u);
        AddSolidPicture("data\\fx_line.jpg", 0xFF000000u);
    }

    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(DistortLoad(Loader()));
        DistortReset();
    }

    int LitPixels(int x0, int y0, int x1, int y1) const
    {
        int lit = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                lit += QlnPixelDistance(At(x, y), {0, 0, 0, 255}) > 12 ? 1 : 0;
        return lit;
    }
};

constexpr int kCorners[4][2] = {{6, 38}, {633, 38}, {6, 441}, {633, 441}};

} // namespace

TEST_F(DistortPartTest, PreparesBothScenesAtLoad)
{
    QlnMesh* object = ObjectScene()->Mesh(0);
    EXPECT_EQ(object->RotationChannel(), nullptr);
    EXPECT_EQ(GridScene()->Mesh(0)->RotationChannel(), nullptr);
    EXPECT_NE(GridScene()->Mesh(0)->Morph(), nullptr);
    for (int32_t f = 0; f < object->FaceCount(); ++f)
        ASSERT_EQ(object->Face(f).surface->Flags() & kQlnSurfaceFaceCoordinates, 0) << f;
    EXPECT_NE(object->Face(0).surface->Flags() & kQlnSurfaceEnvironment, 0);

    // Each face is turned over: its first and third corners exchanged, its coordinates reversed.
    auto* reader = new QlnLwoReader();
    auto* loaded = new QlnMesh();
    ASSERT_TRUE(reader->Read("data\\distort_grid.lwo"));
    ASSERT_TRUE(reader->BuildMesh(loaded, nullptr, &Loader()));
    const QlnFace& before = loaded->Face(5);
    const QlnFace& after = GridScene()->Mesh(0)->Face(5);
    EXPECT_EQ(after.index0, before.index2);
    EXPECT_EQ(after.index1, before.index1);
    EXPECT_EQ(after.index2, before.index0);
    EXPECT_FLOAT_EQ(after.u0, before.v2);
    EXPECT_FLOAT_EQ(after.v0, before.u2);
    EXPECT_FLOAT_EQ(after.u2, before.v0);
    EXPECT_FLOAT_EQ(after.v2, before.u0);
    loaded->Release();
    reader->Release();
}

TEST_F(DistortPartTest, TheGridFillsTheCornersAndTheObjectTheMiddle)
{
    for (int partTime : {0, 350, 695}) {
        DistortReset();
        RenderAt(DistortRender, partTime, 10);
        for (const auto& [x, y] : kCorners)
            EXPECT_GT(QlnPixelDistance(At(x, y), {0, 0, 0, 255}), 4) << x << ", " << y << " at " << partTime;
    }
    Keep("distort_695.png");

    // Without the grid the corners stay black and the chrome object fills much of the middle.
    GridScene()->Mesh(0)->SetFlags(kQlnMeshHidden);
    DistortReset();
    RenderAt(DistortRender, 350, 10);
    Keep("distort_object_350.png");
    for (const auto& [x, y] : kCorners)
        EXPECT_LE(QlnPixelDistance(At(x, y), {0, 0, 0, 255}), 4) << x << ", " << y;
    EXPECT_GT(LitPixels(220, 140, 420, 340), 2000) << "of 10000 probed";
}

TEST(DistortLoad, FailsWhereTheScenesAreMissing)
{
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(DistortLoad(*loader));
    loader->Release();
}
