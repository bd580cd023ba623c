// Transformed geometry: the projection, view-depth fog, environment-map coordinates, per-vertex
// lighting and sphere visibility.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/draw_helpers.h"
#include "render/gl_layer.h"
#include "render/sphere_visibility.h"
#include "support/offscreen_device.h"

namespace {

constexpr float kPi = 3.14159265f;

TEST_F(OffscreenDeviceTest, SetProjectionBuildsTheLeftHandedPerspective)
{
    device()->SetProjection(1.0f, 101.0f, kPi / 2.0f, 0.75f);
    const QlnMatrix m = device()->GetProjectionMatrix();
    const float c = std::cos(kPi / 4.0f) / std::sin(kPi / 4.0f);
    for (int i = 0; i < 16; ++i) {
        float expected = 0.0f;
        switch (i) {
        case 0: expected = c * 0.75f; break;
        case 5: expected = c; break;
        case 10: expected = 101.0f / 100.0f; break;
        case 11: expected = 1.0f; break;
        case 14: expected = -101.0f / 100.0f; break;
        }
        EXPECT_NEAR(m.m[i], expected, 1e-5f) << "element " << i;
    }
}

// View space is left-handed with y up: a point up and to the right lands up and to the right of
// the screen's centre, where the projection formula puts it.
TEST_F(OffscreenDeviceTest, ProjectedPointLandsWhereTheFormulaSays)
{
    device()->SetProjection(1.0f, 100.0f, kPi / 2.0f, 0.75f);
    QlnMatrix world = IdentityMatrix();
    world.m[12] = 2.0f;
    world.m[13] = 1.0f;
    device()->SetWorldMatrix(world);
    DrawLitQuad(device(), 0.05f, 10.0f, kWhite);
    // x = 320 + 320 x (0.75 x 2 / 10), y = 240 - 240 x (1 / 10)
    EXPECT_EQ(ReadTarget(368, 216), (QlnRgba{255, 255, 255, 255}));
    EXPECT_EQ(target().AtTarget(272, 216), (QlnRgba{0, 0, 0, 255}));
    EXPECT_EQ(target().AtTarget(368, 264), (QlnRgba{0, 0, 0, 255}));
}

// Transformed vertices follow the same pixel rule as screen vertices: pixel centres on integer
// screen coordinates, an edge through a centre keeping it on the left and top sides. With every
// matrix the identity, a 10 x 10 quad with its top-left corner at screen (edge, edge) covers the
// framebuffer pixels whose centres lie inside its scaled edges: at scale 1 from (30.5, 30.5),
// pixels 31..40 (not 30..39).
struct PixelCase {
    int32_t scale;
    float edge;
};

class DeviceTransformedPixelTest : public OffscreenDeviceTest, public ::testing::WithParamInterface<PixelCase> {
protected:
    int32_t Scale() const override { return GetParam().scale; }
};

TEST_P(DeviceTransformedPixelTest, QuadCoversThePixelCentresItsEdgesEnclose)
{
    const float a = GetParam().edge, b = a + 10;
    const auto x = [](float screen) { return screen / 320.0f - 1.0f; };
    const auto y = [](float screen) { return 1.0f - screen / 240.0f; };
    const LitVertex quad[4] = {
        MakeLit(x(a), y(a), 0.5f, kWhite),
        MakeLit(x(b), y(a), 0.5f, kWhite),
        MakeLit(x(b), y(b), 0.5f, kWhite),
        MakeLit(x(a), y(b), 0.5f, kWhite),
    };
    device()->DrawTriangleFan(quad, 4);
    ASSERT_TRUE(target().Read());
    const int32_t k = Scale();
    const int32_t first = static_cast<int32_t>(std::ceil(a * k)), end = static_cast<int32_t>(std::ceil(b * k));
    const QlnRgba white{255, 255, 255, 255};
    int32_t covered = 0, outside = 0;
    for (int32_t row = 0; row < 50 * k; ++row)
        for (int32_t column = 0; column < 50 * k; ++column) {
            const bool inside = column >= first && column < end && row >= first && row < end;
            const bool lit = target().At(column, row) == white;
            covered += inside && lit;
            outside += !inside && lit;
        }
    EXPECT_EQ(covered, 100 * k * k);
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, DeviceTransformedPixelTest,
                         ::testing::Values(PixelCase{1, 30.5f}, PixelCase{1, 30.125f}, PixelCase{2, 30.5f},
                                           PixelCase{2, 30.125f}, PixelCase{3, 30.25f}));

// A white quad facing the camera at view depth z, under fog from 10 to 20 in blue.
class DeviceFogTest : public OffscreenDeviceTest, public ::testing::WithParamInterface<float> {};

TEST_P(DeviceFogTest, LinearFogFromTheViewDepth)
{
    const float z = GetParam();
    device()->SetProjection(1.0f, 100.0f, kPi / 2.0f, 0.75f);
    device()->SetMode(RenderMode::Fog, kFogLinear);
    device()->SetFogColor(QlnColor{1.0f, 0.0f, 0.0f, 1.0f});
    device()->SetFogStart(10.0f);
    device()->SetFogEnd(20.0f);
    DrawLitQuad(device(), z, z, kWhite);
    const float f = std::clamp((20.0f - z) / 10.0f, 0.0f, 1.0f);
    const uint8_t level = static_cast<uint8_t>(std::lround(255.0f * f));
    const QlnRgba pixel = ReadTarget(320, 240);
    EXPECT_LE(QlnPixelDistance(pixel, QlnRgba{level, level, 255, 255}), 2)
        << "z " << z << " " << testing::PrintToString(pixel);
}

INSTANTIATE_TEST_SUITE_P(Depths, DeviceFogTest, ::testing::Values(12.5f, 15.0f, 25.0f));

TEST_F(OffscreenDeviceTest, PreTransformedVerticesAreNotFogged)
{
    device()->SetMode(RenderMode::Fog, kFogLinear);
    device()->SetFogStart(0.0f);
    device()->SetFogEnd(0.0f);
    device()->SetFogColor(QlnColor{1.0f, 0.0f, 0.0f, 1.0f});
    DrawScreenQuad(device(), 0, 0, 640, 480, kWhite, 0.5f);
    EXPECT_EQ(ReadTarget(320, 240), (QlnRgba{255, 255, 255, 255}));
}

class DeviceEnvironmentMapTest : public OffscreenDeviceTest {
protected:
    void SetUp() override
    {
        OffscreenDeviceTest::SetUp();
        // 2 x 2: red, green on the top row; blue, white below.
        const uint32_t words[4] = {kRed, kGreen, kBlue, kWhite};
        int32_t width = 2, height = 2;
        QlnPixelFormat format = QlnPixelFormat::Rgb888;
        texture_ = device()->CreateTexture(width, height, format);
        ASSERT_NE(texture_, nullptr);
        texture_->Upload(words);
        device()->SetTexture(texture_, 0);
        device()->SetStageMode(StageMode::Filter, kFilterPoint, 0);
        device()->SetMode(RenderMode::Cull, kCullNone);
    }
    void TearDown() override
    {
        if (texture_)
            texture_->Release();
        OffscreenDeviceTest::TearDown();
    }
    QlnRgba CentreWithNormal(QlnVector normal)
    {
        DrawLitQuad(device(), 0.9f, 0.5f, kWhite, normal);
        return ReadTarget(320, 240);
    }
    QlnTextureSurface* texture_ = nullptr;
};

TEST_F(DeviceEnvironmentMapTest, CoordinatesComeFromTheCameraSpaceNormal)
{
    device()->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapNormal, 0);
    // u = 0.5 nx + 0.5, v = 0.5 ny + 0.5
    EXPECT_EQ(CentreWithNormal({-0.5f, -0.5f, -1.0f}), (QlnRgba{255, 0, 0, 255}));
    EXPECT_EQ(CentreWithNormal({0.5f, -0.5f, -1.0f}), (QlnRgba{0, 255, 0, 255}));
    EXPECT_EQ(CentreWithNormal({-0.5f, 0.5f, -1.0f}), (QlnRgba{0, 0, 255, 255}));
    // Turned a quarter about z by the view: (0.5, -0.5) becomes (0.5, 0.5) in camera space.
    QlnMatrix view;
    RotationXYZ(view, 0.0f, 0.0f, kPi / 2.0f);
    device()->SetViewMatrix(view);
    EXPECT_EQ(CentreWithNormal({0.5f, -0.5f, -1.0f}), (QlnRgba{255, 255, 255, 255}));
}

TEST_F(DeviceEnvironmentMapTest, OffUsesTheVertexCoordinatesAgain)
{
    device()->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapNormal, 0);
    device()->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapOff, 0);
    // The quad's own coordinates run 0..1: its centre is where the four texels meet, so probe
    // a quarter in from the top-left corner instead.
    DrawLitQuad(device(), 0.9f, 0.5f, kWhite, {0.5f, 0.5f, -1.0f});
    EXPECT_EQ(ReadTarget(200, 140), (QlnRgba{255, 0, 0, 255}));
}

TEST_F(OffscreenDeviceTest, EnvironmentMapOnStageOneSetsStageZerosTextureMatrix)
{
    device()->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapNormal, 1);
    const QlnRenderState& s = device()->Layer()->State();
    EXPECT_EQ(s.stages[1].texCoordSource, QlnTexCoordSource::CameraSpaceNormal);
    EXPECT_EQ(s.stages[0].texCoordSource, QlnTexCoordSource::Vertex);
    EXPECT_EQ(s.texture[0].m[0], 0.5f);
    EXPECT_EQ(s.texture[0].m[12], 0.5f);
    EXPECT_EQ(s.texture[1].m[0], 1.0f);
}

class DeviceLightingTest : public OffscreenDeviceTest {
protected:
    void SetUp() override
    {
        OffscreenDeviceTest::SetUp();
        device()->SetMode(RenderMode::Lighting, kLightingOn);
        const QlnColor white{1, 1, 1, 1}, black{0, 0, 0, 1};
        device()->SetMaterial(black, white, black, black, 0.0f);
        device()->SetAmbient(black);
    }
    // A small quad facing the camera (normal towards it) at depth 0.5, with the view's identity.
    // Lighting is per vertex, so the quad is kept small enough for its corners to be lit as its
    // centre is.
    QlnRgba LitCentre()
    {
        DrawLitQuad(device(), 0.02f, 0.5f, kRed, {0.0f, 0.0f, -1.0f});
        return ReadTarget(320, 240);
    }
    const QlnColor half_{0.5f, 0.5f, 0.5f, 1.0f};
    const QlnColor none_{0, 0, 0, 0};
};

TEST_F(DeviceLightingTest, DirectionalLightScalesByTheAngleAndIgnoresVertexColour)
{
    const float s = std::sqrt(0.5f);
    device()->SetDirectionalLight(none_, QlnColor{1, 1, 1, 1}, none_, {}, {0.0f, s, s}, 0, 0, 0);
    const QlnRgba pixel = LitCentre();
    EXPECT_LE(QlnPixelDistance(pixel, QlnRgba{180, 180, 180, 255}), 2) << testing::PrintToString(pixel);
}

// A normal longer than 1 does not brighten past the light: N.L stops at 1 for each light, so
// two quarter-strength lights straight on give half, not the full white an unclamped 2 gives.
TEST_F(DeviceLightingTest, LongNormalsAreClampedPerLight)
{
    const QlnColor quarter{0.25f, 0.25f, 0.25f, 1.0f};
    device()->SetDirectionalLight(none_, quarter, none_, {}, {0.0f, 0.0f, 1.0f}, 0, 0, 0);
    device()->SetDirectionalLight(none_, quarter, none_, {}, {0.0f, 0.0f, 1.0f}, 0, 0, 1);
    DrawLitQuad(device(), 0.02f, 0.5f, kRed, {0.0f, 0.0f, -2.0f});
    const QlnRgba pixel = ReadTarget(320, 240);
    EXPECT_LE(QlnPixelDistance(pixel, QlnRgba{128, 128, 128, 255}), 2) << testing::PrintToString(pixel);
}

TEST_F(DeviceLightingTest, AmbientAndEmissiveAddUp)
{
    const QlnColor quarter{0.25f, 0.25f, 0.25f, 1.0f}, black{0, 0, 0, 1};
    device()->SetMaterial(QlnColor{1, 1, 1, 1}, black, quarter, black, 0.0f);
    device()->SetAmbient(half_);
    EXPECT_LE(QlnPixelDistance(LitCentre(), QlnRgba{191, 191, 191, 255}), 2);
}

TEST_F(DeviceLightingTest, PointLightAttenuatesWithDistanceAndStopsAtItsRange)
{
    // At distance 1 straight in front: 1 / (0.6 + 0.9 + 0.1) = 0.625.
    device()->SetPointLight(none_, QlnColor{1, 1, 1, 1}, none_, {0.0f, 0.0f, -0.5f}, {0, 0, 1}, 10.0f, 0, 0);
    const QlnRgba near = LitCentre();
    EXPECT_LE(QlnPixelDistance(near, QlnRgba{159, 159, 159, 255}), 3) << testing::PrintToString(near);
    device()->SetPointLight(none_, QlnColor{1, 1, 1, 1}, none_, {0.0f, 0.0f, -0.5f}, {0, 0, 1}, 0.5f, 0, 0);
    EXPECT_EQ(LitCentre(), (QlnRgba{0, 0, 0, 255}));
}

TEST_F(DeviceLightingTest, SpotLightIsDarkOutsideItsCone)
{
    // Shining away from the quad: the quad lies outside the outer cone.
    device()->SetSpotLight(none_, QlnColor{1, 1, 1, 1}, none_, {0.0f, 0.0f, -0.5f}, {0, 0, -1}, 10.0f, 0, 0, 0, 1);
    EXPECT_EQ(LitCentre(), (QlnRgba{0, 0, 0, 255}));
    // Shining at it: inside the inner cone, attenuated as 1 / (1 + 0.6 + 0.1).
    device()->SetSpotLight(none_, QlnColor{1, 1, 1, 1}, none_, {0.0f, 0.0f, -0.5f}, {0, 0, 1}, 10.0f, 0, 0, 0, 1);
    EXPECT_LE(QlnPixelDistance(LitCentre(), QlnRgba{150, 150, 150, 255}), 3);
}

TEST_F(DeviceLightingTest, LightingOffShowsTheVertexColour)
{
    device()->SetMode(RenderMode::Lighting, kLightingOff);
    EXPECT_EQ(LitCentre(), (QlnRgba{255, 0, 0, 255}));
}

struct SphereCase {
    const char* name;
    QlnVector centre;
    float radius;
    bool visible;
};

class SphereVisibilityTest : public ::testing::TestWithParam<SphereCase> {};

// A camera at the origin looking along +z, near 1, far 100, 90 degrees.
TEST_P(SphereVisibilityTest, SixPlanesOfTheProjection)
{
    const SphereCase c = GetParam();
    const float h = 1.0f; // cot(45 degrees)
    QlnMatrix projection;
    projection.m[0] = h;
    projection.m[5] = h;
    projection.m[10] = 100.0f / 99.0f;
    projection.m[11] = 1.0f;
    projection.m[14] = -100.0f / 99.0f;
    EXPECT_EQ(QlnSphereVisible(projection, c.centre, c.radius), c.visible) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereVisibilityTest,
    ::testing::Values(SphereCase{"in front", {0, 0, 10}, 1, true}, SphereCase{"behind", {0, 0, -10}, 1, false},
                      SphereCase{"behind but reaching past the near plane", {0, 0, -1}, 2.5f, true},
                      SphereCase{"beside, to the right", {30, 0, 10}, 1, false},
                      SphereCase{"beside, overlapping the edge", {10.5f, 0, 10}, 1, true},
                      SphereCase{"above", {0, 30, 10}, 1, false},
                      SphereCase{"beyond the far plane", {0, 0, 120}, 5, false}));

TEST_F(OffscreenDeviceTest, IsSphereVisibleUsesWorldViewAndProjection)
{
    device()->SetProjection(1.0f, 100.0f, kPi / 2.0f, 1.0f);
    EXPECT_TRUE(device()->IsSphereVisible(1.0f, {0, 0, 10}));
    QlnMatrix world = IdentityMatrix();
    world.m[14] = -30.0f; // moves the sphere behind the camera
    device()->SetWorldMatrix(world);
    EXPECT_FALSE(device()->IsSphereVisible(1.0f, {0, 0, 10}));
    QlnMatrix view = IdentityMatrix();
    view.m[14] = 40.0f; // and the view brings it back in front
    device()->SetViewMatrix(view);
    EXPECT_TRUE(device()->IsSphereVisible(1.0f, {0, 0, 10}));
}

} // namespace
