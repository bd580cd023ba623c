// Textures on surfaces: which image stage 0 binds for each flag combination, and the per-face
// coordinates a mesh draws with.
#include "engine/mesh.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "render/gl_layer.h"
#include "render/image.h"

#include "draw_test_util.h"

#include <gtest/gtest.h>

namespace {

// A picture whose left half is red and right half blue, made on the current device.
QlnImage* MakeHalvesImage()
{
    auto* image = new QlnImage;
    if (!image->Create(2, 1)) {
        image->Release();
        return nullptr;
    }
    const uint32_t pixels[2] = {0xFFFF0000u, 0xFF0000FFu};
    image->Texture()->Upload(pixels);
    return image;
}

QlnTexture* MakeTexture(QlnImage* image)
{
    auto* texture = new QlnTexture("halves.jpg");
    texture->SetImage(image);
    return texture;
}

} // namespace

TEST(Texture, StartsCubicAlongXAndHoldsItsImage)
{
    auto* image = new QlnImage;
    {
        QlnTexture texture;
        EXPECT_EQ(texture.Name(), nullptr);
        EXPECT_EQ(texture.Projection(), QlnTexture::kCubic);
        EXPECT_EQ(texture.Axis(), QlnTexture::kAxisX);
        EXPECT_EQ(texture.Tiling().x, 1);
        texture.SetImage(image);
        texture.SetImage(image);
        EXPECT_EQ(image->RefCount(), 2);
    }
    EXPECT_EQ(image->RefCount(), 1);
    image->Release();
}

class TextureDrawTest : public EngineDrawTest {
protected:
    void SetUp() override
    {
        EngineDrawTest::SetUp();
        image_ = MakeHalvesImage();
        ASSERT_NE(image_, nullptr);
        colour_ = MakeTexture(image_);
        environment_ = MakeTexture(image_);
        other_ = new QlnImage;
        ASSERT_TRUE(other_->Create(1, 1));
        environment_->SetImage(other_);
    }
    void TearDown() override
    {
        colour_->Release();
        environment_->Release();
        image_->Release();
        other_->Release();
        EngineDrawTest::TearDown();
    }
    const QlnRenderState& State() const { return device()->Layer()->State(); }

    QlnImage* image_ = nullptr;
    QlnImage* other_ = nullptr;
    QlnTexture* colour_ = nullptr;
    QlnTexture* environment_ = nullptr;
};

TEST_F(TextureDrawTest, FlagsChooseTheStageZeroTexture)
{
    const uint32_t colourName = image_->Texture()->Name();
    const uint32_t environmentName = other_->Texture()->Name();
    const struct {
        int32_t flags;
        bool withTextures;
        uint32_t bound;
        QlnTexCoordSource source;
    } cases[] = {
        {0xb, true, colourName, QlnTexCoordSource::Vertex},
        {24, true, colourName, QlnTexCoordSource::Vertex}, // the colour texture wins
        {16, true, environmentName, QlnTexCoordSource::CameraSpaceNormal},
        {0, true, 0, QlnTexCoordSource::Vertex},
        {24, false, 0, QlnTexCoordSource::Vertex}, // bits without textures unbind stage 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        device()->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapOff, 0);
        QlnSurface surface;
        surface.SetFlags(c.flags);
        if (c.withTextures) {
            surface.SetColorTexture(colour_);
            surface.SetEnvironmentTexture(environment_);
        }
        surface.Apply();
        EXPECT_EQ(State().stages[0].texture, c.bound);
        EXPECT_EQ(State().stages[0].texCoordSource, c.source);
    }
    EXPECT_EQ(colour_->RefCount(), 1);
}

// Flag 32 draws each corner with the face's coordinates instead of the vertex's: the vertices
// point at the blue half, the face at the red half.
TEST_F(TextureDrawTest, FaceCoordinatesReplaceTheVerticesOnRequest)
{
    const struct {
        int32_t flags;
        bool red;
    } cases[] = {{kQlnSurfaceColorTexture, false}, {kQlnSurfaceColorTexture | kQlnSurfaceFaceCoordinates, true}};
    ApplyCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        auto* surface = new QlnSurface;
        surface->SetFlags(c.flags);
        surface->SetColorTexture(colour_);
        QlnMesh mesh;
        mesh.Allocate(4, 2);
        SetSquare(mesh, 0, 0, 0, 0, 0, 2, 0xFFFFFFFFu, surface);
        for (int32_t i = 0; i < 4; ++i)
            mesh.Vertex(i).u = 0.75f;
        for (int32_t f = 0; f < 2; ++f) {
            QlnFace& face = mesh.Face(f);
            face.u0 = face.u1 = face.u2 = 0.25f;
        }
        mesh.Transform(Identity());
        device()->SetStageMode(StageMode::Filter, kFilterPoint, 0);
        mesh.Render(0);
        target().Read();
        const QlnRgba pixel = PixelAt({0.5f, 0.5f, 0});
        EXPECT_EQ(pixel.r > 200 && pixel.b < 50, c.red);
        EXPECT_EQ(pixel.b > 200 && pixel.r < 50, !c.red);
        surface->Release();
    }
}
