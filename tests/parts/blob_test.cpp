#include "parts/blob.h"
#include "parts/blob_deform.h"

#include "generated_part_fixture.h"
#include "support/lwob_writer.h"
#include "support/lws_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

TEST(BlobWaves, StartFromTheirRestValues)
{
    const blob::Waves waves = blob::WavesAt(0);
    EXPECT_FLOAT_EQ(waves.F, 64);
    EXPECT_FLOAT_EQ(waves.G, 0.4f);
    EXPECT_FLOAT_EQ(waves.C, 1.4f);
    EXPECT_FLOAT_EQ(waves.D, 1.5f);
    EXPECT_FLOAT_EQ(waves.E, 4.0f / 13);
}

TEST(BlobWaves, HeaveEachVertexFromItsRestPosition)
{
    // Worked out by hand for partTime 333 (b = 24.975): the waves, and the factor 0.800717 by
    // which they scale the rest position (0.3, -0.5, 0.7).
    const blob::Waves w = blob::WavesAt(333);
    EXPECT_NEAR(w.F, 67.98562, 1e-3);
    EXPECT_NEAR(w.G, 0.520095, 1e-5);
    EXPECT_NEAR(w.C, 1.033914, 1e-5);
    EXPECT_NEAR(w.D, 0.661666, 1e-5);
    EXPECT_NEAR(w.E, 0.545041, 1e-5);
    const QlnVector heaved = blob::Heave({0.3f, -0.5f, 0.7f}, w);
    EXPECT_NEAR(heaved.x, 0.240215, 1e-4);
    EXPECT_NEAR(heaved.y, -0.400359, 1e-4);
    EXPECT_NEAR(heaved.z, 0.560502, 1e-4);
    // At the start: (0, 0, 0.7) by 1.040030, (0.3, -0.5, 0.7) by 0.939532.
    const blob::Waves start = blob::WavesAt(0);
    EXPECT_NEAR(blob::Heave({0, 0, 0.7f}, start).z, 0.728021, 1e-4);
    EXPECT_NEAR(blob::Heave({0.3f, -0.5f, 0.7f}, start).y, -0.469766, 1e-4);
    // Heaving scales the rest position, so the origin never moves.
    for (float time : {0.0f, 17.5f, 625.0f, 40000.0f}) {
        const QlnVector origin = blob::Heave({0, 0, 0}, blob::WavesAt(time));
        EXPECT_EQ(origin.x, 0);
        EXPECT_EQ(origin.y, 0);
        EXPECT_EQ(origin.z, 0);
    }
}

TEST(BlobDrift, StartsAboveTheCentreAndStaysInItsPlane)
{
    const QlnVector start = blob::DriftPosition(0);
    EXPECT_FLOAT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(start.y, 1.4f);
    EXPECT_FLOAT_EQ(start.z, -2);
    const QlnVector later = blob::DriftPosition(157.08f); // 0.01 t = pi / 2
    EXPECT_NEAR(later.x, 1.9f, 1e-4);
    EXPECT_NEAR(later.y, -1.247404, 1e-5); // 1.4 cos 3.61284
    EXPECT_FLOAT_EQ(later.z, -2);
}

TEST(BlobSprites, StopAtTheVertexCount)
{
    for (const auto& [vertices, sprites] :
         {std::pair{642, 300}, {600, 300}, {599, 300}, {598, 299}, {8, 4}, {7, 4}, {1, 1}, {0, 0}})
        EXPECT_EQ(blob::SpriteCount(vertices), sprites) << vertices;
}

namespace {

// The blob with black backgrounds: only the blob, its sprites and the scan lines light the frame.
class BlobPartTest : public GeneratedPartTest {
protected:
    void PreparePictures() override
    {
        AddSolidPicture("data\\blobb_back.jpg", 0xFF000000u);
        AddSolidPicture("data\\blobb_ttexture.jpg", 0xFF000000u);
    }

    // The brightest pixel of a square around (x, y): scan lines cross single rows only.
    int Brightness(int x, int y) const
    {
        int brightest = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -6; dx <= 6; dx += 3) {
                const QlnRgba pixel = At(x + dx, y + dy);
                brightest = std::max(brightest, pixel.r + pixel.g + pixel.b);
            }
        return brightest;
    }

    // Where a point of the blob's plane lands on the screen: the scene's camera stands at the
    // origin looking back along -z at zoom 1.6, so a point 2 away lands at
    // 320 - 320 x 0.65 c x / 2, 240 - 208 c y / 2, with c = 1 / tan(pi / 3.2).
    static std::pair<int, int> OnScreen(const QlnVector& p)
    {
        const float c = 1 / std::tan(3.14159265f / 3.2f);
        return {static_cast<int>(320 - 320 * 0.65f * c * p.x / 2), static_cast<int>(240 - 208 * c * p.y / 2)};
    }
};

} // namespace

TEST_F(BlobPartTest, TheBlobDriftsWhereThePartPutsIt)
{
    ASSERT_TRUE(BlobLoad(Loader()));
    for (int partTime : {0, 310, 620}) {
        BlobReset();
        RenderAt(BlobRender, partTime, 10);
        const auto [x, y] = OnScreen(blob::DriftPosition(static_cast<float>(partTime)));
        EXPECT_GT(Brightness(x, y), 150) << "blob at " << x << ", " << y << ", partTime " << partTime;
        // The opposite corner of the view, far from the blob, is dark but for scan lines.
        const int farX = x < 320 ? 600 : 40, farY = y < 240 ? 420 : 60;
        int dark = 0;
        for (int dx = 0; dx < 5; ++dx)
            dark += At(farX + dx, farY).r + At(farX + dx, farY).g + At(farX + dx, farY).b < 60 ? 1 : 0;
        EXPECT_GE(dark, 1) << partTime;
    }
    Keep("blob_end.png");
}

TEST_F(BlobPartTest, SpritesOfASmallObjectStopAtItsVertices)
{
    // A scene whose blob is a tetrahedron of four vertices, in a directory of its own; the
    // pictures come from the loader's cache.
    AddSolidPicture("data\\blobb_particle.jpg", 0xFFFFFFFFu);
    const std::filesystem::path show = std::filesystem::current_path();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvara_small_blob";
    std::filesystem::create_directories(dir / "data");
    LwobWriter object;
    object.Begin("PNTS").Vec(0, 0.5f, 0).Vec(0.5f, -0.5f, 0.3f).Vec(-0.5f, -0.5f, 0.3f).Vec(0, -0.5f, -0.5f).End();
    object.Begin("SRFS").Str("small").End();
    object.Begin("POLS");
    for (const auto& face : {std::array<uint16_t, 3>{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}})
        object.U16(3).U16(face[0]).U16(face[1]).U16(face[2]).U16(1);
    object.End();
    object.Begin("SURF").Str("small").Begin("COLR", true).U8(255).U8(255).U8(255).U8(0).End().End();
    const std::vector<uint8_t> bytes = object.Bytes();
    std::ofstream(dir / "data" / "small.lwo", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(dir / "data" / "blobb_ball.lws", std::ios::binary)
        << LwsText({"LoadObject data\\small.lwo", "", "ShowCamera", "CameraMotion", "9", "1", "0 0 0 180 0 0 1 1 1",
                    "0 0 0 0 0", "EndBehavior 1", "ZoomFactor 1.6", ""});
    std::filesystem::current_path(dir);
    const bool loaded = BlobLoad(Loader());
    std::filesystem::current_path(show);
    ASSERT_TRUE(loaded);
    BlobReset();
    // Two sprites (vertices 0 and 2); reading on would run past the vertex block, which the
    // sanitizer build reports.
    RenderAt(BlobRender, 20);
    const auto [x, y] = OnScreen(blob::DriftPosition(20));
    Keep("blob_small.png");
    EXPECT_GT(Brightness(x, y), 150);
    std::filesystem::remove_all(dir);
}

TEST(BlobLoad, FailsWhereThePicturesAreMissing)
{
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(BlobLoad(*loader));
    loader->Release();
}
