#include "parts/picture2.h"
#include "parts/picture2_greetings.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "generated_part_fixture.h"
#include "overlay/font_text.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

using namespace picture2;

namespace {

struct Drawn {
    const char* text;
    float z, brightness;
};
std::vector<Drawn> drawn;

void Record(const GreetingLine& line, float brightness) { drawn.push_back({line.text, line.z, brightness}); }

std::vector<GreetingLine> FreshTable()
{
    std::vector<GreetingLine> lines(ShowGreetings().begin(), ShowGreetings().end());
    for (GreetingLine& line : lines)
        line.z = kStartDepth;
    return lines;
}

} // namespace

TEST(Picture2Greetings, AppearOneAfterAnotherWithTheLastLate)
{
    const std::span<GreetingLine> lines = ShowGreetings();
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_FLOAT_EQ(AppearTime(lines[0]), 25);
    EXPECT_FLOAT_EQ(AppearTime(lines[1]), 42.5f);
    EXPECT_FLOAT_EQ(AppearTime(lines[27]), 497.5f);
    EXPECT_FLOAT_EQ(AppearTime(lines[28]), 532.5f);
    EXPECT_STREQ(lines[25].text, "keep on boozing");
    EXPECT_STREQ(lines[28].text, "legends never die");
    EXPECT_FLOAT_EQ(lines[28].x, 0);
    EXPECT_FLOAT_EQ(lines[28].y, -10);
    // The name lines are lower-case words the font has glyphs for.
    for (int32_t row = 0; row < 25; ++row) {
        ASSERT_GT(std::strlen(lines[row].text), 2u) << row;
        for (const char* c = lines[row].text; *c != '\0'; ++c)
            ASSERT_TRUE(std::islower(static_cast<unsigned char>(*c)) || std::isdigit(static_cast<unsigned char>(*c))
                        || *c == ' ')
                << row << ": " << lines[row].text;
    }
}

TEST(Picture2Greetings, RowsNotYetDueAreNeitherDrawnNorMoved)
{
    std::vector<GreetingLine> lines = FreshTable();
    drawn.clear();
    FlyGreetings(lines, 24.99f, 2, Record);
    EXPECT_TRUE(drawn.empty());
    for (const GreetingLine& line : lines)
        ASSERT_FLOAT_EQ(line.z, kStartDepth);

    // At 25 exactly the first line shows, black, and moves on by 1.5 per unit of the delta.
    FlyGreetings(lines, 25, 2, Record);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_STREQ(drawn[0].text, lines[0].text);
    EXPECT_FLOAT_EQ(drawn[0].brightness, 0);
    EXPECT_FLOAT_EQ(drawn[0].z, kStartDepth);
    EXPECT_FLOAT_EQ(lines[0].z, kStartDepth - 3);
    EXPECT_FLOAT_EQ(lines[1].z, kStartDepth);
}

TEST(Picture2Greetings, FadeInOver125UnitsThenStayFull)
{
    std::vector<GreetingLine> lines = FreshTable();
    drawn.clear();
    FlyGreetings(lines, 25 + 62.5f, 1, Record);
    ASSERT_EQ(drawn.size(), 4u); // rows 0, 1 (42.5), 2 (60) and 3 (77.5)
    EXPECT_FLOAT_EQ(drawn[0].brightness, 0.5f);
    EXPECT_FLOAT_EQ(drawn[1].brightness, 0.008f * 45);
    drawn.clear();
    FlyGreetings(lines, 400, 1, Record);
    EXPECT_FLOAT_EQ(drawn[0].brightness, 1);
    EXPECT_EQ(drawn.size(), 22u); // appear at 0.35 key + 25 <= 400: keys 0 to 1050, rows 0 to 21
}

namespace {

class Picture2PartTest : public GeneratedPartTest {
protected:
    void PreparePictures() override { AddSolidPicture("data\\fx_line.jpg", 0xFF000000u); }

    void SetUp() override
    {
        GeneratedPartTest::SetUp();
        ASSERT_TRUE(Picture2Load(Loader()));
        Picture2Reset();
    }
};

} // namespace

TEST_F(Picture2PartTest, PreparesTheSpheresAtLoad)
{
    QlnScene* spheres = SphereScene();
    ASSERT_GE(spheres->MeshCount(), 2);
    EXPECT_EQ(spheres->Mesh(0)->RotationChannel(), nullptr);
    EXPECT_EQ(spheres->Mesh(1)->RotationChannel(), nullptr);
    EXPECT_FLOAT_EQ(spheres->Camera(0)->FieldOfView(), 3.1415927f / 1.5f);
    EXPECT_FLOAT_EQ(spheres->Camera(0)->Aspect(), 0.65f);
    EXPECT_NE(PlateScene()->Mesh(0)->Morph(), nullptr);
}

TEST_F(Picture2PartTest, TheSpheresFillTheViewAndThePlateGlowsOverThem)
{
    for (int partTime : {0, 345, 685}) {
        Picture2Reset();
        RenderAt(Picture2Render, partTime, 10);
        // The nebula sphere surrounds the camera: nothing of the view stays black.
        int dark = 0, probed = 0;
        for (int y = 40; y < 440; y += 20)
            for (int x = 10; x < 640; x += 20, ++probed)
                dark += QlnPixelDistance(At(x, y), {0, 0, 0, 255}) < 3 ? 1 : 0;
        EXPECT_LT(dark, probed / 20) << "at " << partTime;
    }
    Keep("picture2_685.png");

    // The plate adds its sigil: hidden, the middle of the view is darker.
    const auto middle = [&] {
        int sum = 0;
        for (int y = 200; y < 280; y += 4)
            for (int x = 280; x < 360; x += 4)
                sum += At(x, y).r + At(x, y).g + At(x, y).b;
        return sum;
    };
    const int withPlate = middle();
    PlateScene()->Mesh(0)->SetFlags(kQlnMeshHidden);
    Picture2Reset();
    RenderAt(Picture2Render, 685, 10);
    EXPECT_LT(middle(), withPlate);
}

TEST(Picture2Load, FailsWhereTheScenesAreMissing)
{
    auto* loader = new QlnImageLoader();
    EXPECT_FALSE(Picture2Load(*loader));
    loader->Release();
}
