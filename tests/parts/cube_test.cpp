#include "parts/cube.h"
#include "parts/cube_lattice.h"
#include "parts/cube_words.h"
#include "parts/ring_tunnel.h"

#include "engine/mesh.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "overlay/random_signed.h"
#include "render/device.h"

#include "generated_part_fixture.h"

#include <cmath>

using namespace cube;

TEST(CubeWords, GreyLevelsAtTheStart)
{
    float grey[kWordCount];
    WordGreyLevels(0, grey);
    EXPECT_NEAR(grey[0], 0.979, 1e-3);
    EXPECT_FLOAT_EQ(grey[1], 1);
    EXPECT_NEAR(grey[2], 0.791, 1e-3);
    EXPECT_NEAR(grey[3], 0.458, 1e-3);
}

TEST(CubeWords, JumpOnlyOnceTheTimerIsAbove0025)
{
    QlnRandom& random = QlnRandom::Shared();
    const uint32_t saved = random.State();
    random.Seed(1234);
    Words words;
    // 2.5 units make the timer 0.025: not yet.
    EXPECT_FALSE(StepWords(words, 2.5f));
    EXPECT_EQ(words.positions[0].z, 0);
    words.timer = 0.025f;
    EXPECT_FALSE(StepWords(words, 0));
    EXPECT_EQ(random.State(), 1234u) << "no random value drawn";
    EXPECT_TRUE(StepWords(words, 0.01f));
    EXPECT_EQ(words.timer, 0);

    // Each word's y, then its x, in the order of the words.
    QlnRandom expected(1234);
    const auto next = [&] { return (expected.Next15() - 16383) / 16383.0f; };
    const float scales[kWordCount][4] = {{8, -100, 10, 0}, {12, -80, 6, 32}, {4, -60, 12, -32}, {9, -40, 8, -50}};
    for (int w = 0; w < kWordCount; ++w) {
        const float y = scales[w][0] * next() + scales[w][1];
        const float x = scales[w][2] * next() + scales[w][3];
        EXPECT_FLOAT_EQ(words.positions[w].y, y) << kWords[w];
        EXPECT_FLOAT_EQ(words.positions[w].x, x) << kWords[w];
        EXPECT_EQ(words.positions[w].z, 24);
    }
    random.Seed(saved);
}

TEST(CubeLattice, TheBlockStartsFourCellsBeforeTheCamerasCell)
{
    EXPECT_EQ(CellBase({0.5f, 0.5f, 7.9f}).z, 3); // cells 3 .. 11
    EXPECT_EQ(CellBase({0.5f, 0.5f, 8.0f}).z, 4); // cells 4 .. 12
    const QlnVector base = CellBase({0.5f, -0.5f, -2.7f});
    EXPECT_EQ(base.x, -4);
    EXPECT_EQ(base.y, -4); // truncation toward zero: -0.5 gives 0
    EXPECT_EQ(base.z, -6);
}

TEST(CubeLattice, TakesAtMostEightTrianglesOfEachMeshAndNeverReadsPastOne)
{
    auto* full = new QlnMesh();
    ASSERT_TRUE(full->Allocate(4, 10));
    for (int f = 0; f < 10; ++f) {
        full->Face(f) = {0, 1, 2, 0.1f * f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, nullptr};
    }
    full->Vertex(2).x = 7;
    auto* short_ = new QlnMesh();
    ASSERT_TRUE(short_->Allocate(3, 3));
    short_->Face(1).index2 = 3; // names a point the mesh does not have
    const QlnMesh* meshes[kMeshCount] = {full, nullptr, short_};
    Cell cell;
    ClearCell(cell);
    GatherCell(meshes, cell);
    EXPECT_EQ(cell.count, 3 * (8 + 2));
    EXPECT_FLOAT_EQ(cell.vertices[3 * 7].u, 0.7f);
    EXPECT_FLOAT_EQ(cell.vertices[3 * 7 + 2].v, 0.6f);
    EXPECT_EQ(cell.vertices[0].nz, -1);
    EXPECT_EQ(cell.vertices[0].color, 0xFFFFFFFFu);
    PlaceCell(cell, {1, 2, 3});
    EXPECT_FLOAT_EQ(cell.vertices[2].x, 8);
    EXPECT_FLOAT_EQ(cell.vertices[2].y, 2);
    EXPECT_FLOAT_EQ(cell.vertices[2].z, 3);
    full->Release();
    short_->Release();
}

TEST(CubeTunnel, TheFirstBandStartsAtQAndTheOthersAtP)
{
    LitVertex first[4], second[4];
    ring_tunnel::Quad(0, 0, 0, ring_tunnel::QuadStart::Q, first);
    ring_tunnel::Quad(0, 0, 1, ring_tunnel::QuadStart::Q, second);
    EXPECT_FLOAT_EQ(first[0].u, 0.02f); // Q(-700)
    EXPECT_FLOAT_EQ(first[0].z, -700);
    EXPECT_FLOAT_EQ(first[1].u, 0); // P(-700)
    EXPECT_FLOAT_EQ(first[2].z, -200);
    EXPECT_FLOAT_EQ(first[2].v, -0.1f);
    EXPECT_FLOAT_EQ(second[0].u, 0); // P(-200)
    EXPECT_FLOAT_EQ(second[2].z, 0);
    EXPECT_FLOAT_EQ(second[2].u, 0.02f); // Q(0)
    EXPECT_FLOAT_EQ(first[1].x, 48);     // RingPoint (0, 0)
}

namespace {

class CubePartTest : public GeneratedPartTest {
protected:
    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(CubeLoad(Loader()));
        CubeReset();
    }
};

// Black pictures for the background, the tunnels' glow and the scan lines: the lattice and the
// words are all that light the frame.
class CubeLatticeTest : public CubePartTest {
protected:
    void PreparePictures() override
    {
        for (const char* name : {"data\\cube_back.jpg", "data\\cube_light.jpg", "data\\fx_line.jpg"})
            AddSolidPicture(name, 0xFF000000u);
    }

    bool BlockLit(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const QlnRgba pixel = At(x, y);
                if (pixel.r + pixel.g + pixel.b > 60)
                    return true;
            }
        return false;
    }
};

} // namespace

TEST_F(CubePartTest, TheLatticeTheTunnelsAndTheBackgroundLightTheView)
{
    for (int partTime : {0, 335, 665}) {
        CubeReset();
        RenderAt(CubeRender, partTime, 10);
        Keep(("cube_" + std::to_string(partTime) + ".png").c_str());
        // The lattice, the background and the tunnels light most of the view.
        int lit = 0, probed = 0;
        for (int y = 40; y < 440; y += 20)
            for (int x = 10; x < 640; x += 20) {
                const QlnRgba pixel = At(x, y);
                lit += pixel.r + pixel.g + pixel.b > 60 ? 1 : 0;
                ++probed;
            }
        EXPECT_GT(lit, probed / 2) << partTime;
    }
}

TEST_F(CubeLatticeTest, TheLatticeAloneReachesEveryPartOfTheView)
{
    // The block of cells around the camera runs out of sight in every direction: each of the
    // eight by six blocks of the letter-boxed view shows beams, at the start, middle and end.
    for (int partTime : {0, 335, 665}) {
        CubeReset();
        RenderAt(CubeRender, partTime, 40);
        Keep(("cube_lattice_" + std::to_string(partTime) + ".png").c_str());
        for (int by = 0; by < 6; ++by)
            for (int bx = 0; bx < 8; ++bx) {
                const int x0 = bx * 80, y0 = 32 + by * 69;
                EXPECT_TRUE(BlockLit(x0, y0, x0 + 80, y0 + 69)) << "block " << bx << ", " << by << " at " << partTime;
            }
    }
}

TEST_F(CubePartTest, ASceneWithoutSurfacesDrawsNoLattice)
{
    const QlnColor black{0, 0, 0, 1};
    Target()->Clear(kClearTarget | kClearDepth, &black);
    auto* bare = new QlnScene();
    QlnDevice* device = Target().Device();
    device->BeginScene();
    DrawCubeField(bare);
    device->EndScene();
    bare->Release();
    ASSERT_TRUE(Target().Read());
    int lit = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            lit += At(x, y) == QlnRgba{0, 0, 0, 255} ? 0 : 1;
    EXPECT_EQ(lit, 0);
}

TEST(CubeLoad, FailsWithoutItsPictures)
{
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(CubeLoad(*loader));
    loader->Release();
}
