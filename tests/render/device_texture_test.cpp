// Texture stage 0: texture x diffuse colour, alpha from the diffuse colour, addressing,
// filtering and the lifetime of textures bound in saved states.
#include <gtest/gtest.h>

#include <vector>

#include "render/draw_helpers.h"
#include "render/gl_layer.h"
#include "support/offscreen_device.h"

namespace {

const QlnRgba kRedPixel{255, 0, 0, 255};
const QlnRgba kBluePixel{0, 0, 255, 255};
const QlnRgba kWhitePixel{255, 255, 255, 255};
const QlnRgba kBlackPixel{0, 0, 0, 255};

// Draws quads over the whole 640 x 480 target and reads single pixels back. The fixture holds one
// reference to each texture in textures_ and releases it after the test.
class DeviceTextureTest : public OffscreenDeviceTest {
protected:
    void TearDown() override
    {
        for (QlnTextureSurface* texture : textures_)
            texture->Release();
        OffscreenDeviceTest::TearDown();
    }
    // A picture-like texture (no alpha asked for) from width x height ARGB words.
    QlnTextureSurface* MakeTexture(int32_t width, int32_t height, const std::vector<uint32_t>& words)
    {
        // CreateTexture takes its size and format by reference and writes back the format it
        // chose, so it needs a variable here.
        QlnPixelFormat format = QlnPixelFormat::Rgb888;
        QlnTextureSurface* texture = device()->CreateTexture(width, height, format);
        // EXPECT rather than ASSERT, since ASSERT contains a plain return and cannot be used in a
        // function that returns a value.
        EXPECT_NE(texture, nullptr);
        if (!texture)
            return nullptr;
        EXPECT_TRUE(texture->Upload(words.data()));
        textures_.push_back(texture);
        return texture;
    }
    void FullScreenQuad(uint32_t colour, float u1 = 0, float v1 = 0, float u2 = 1, float v2 = 1)
    {
        DrawScreenQuad(device(), 0, 0, 640, 480, colour, 0.0f, u1, v1, u2, v2);
    }

    std::vector<QlnTextureSurface*> textures_;
};

// A fade: diffuse alpha 0.5 over an opaque picture blends half and half. Pictures have no alpha
// channel, so the words' top byte (0 here) must not make the picture transparent.
TEST_F(DeviceTextureTest, DiffuseAlphaFadesAnOpaqueTexture)
{
    const QlnColor blue{1.0f, 0.0f, 0.0f, 1.0f};
    device()->Clear(kClearTarget | kClearDepth, &blue);
    device()->SetTexture(MakeTexture(2, 2, {0x00FF0000u, 0x00FF0000u, 0x00FF0000u, 0x00FF0000u}), 0);
    device()->SetMode(RenderMode::Blend, kBlendAlpha);
    // Alpha 0x80 is 128/255, about 0.502: red becomes 255 x 0.502 = 128 and the blue behind it 255
    // x 0.498 = 127.
    FullScreenQuad(0x80FFFFFFu);
    const QlnRgba pixel = ReadTarget(320, 240);
    EXPECT_LE(QlnPixelDistance(pixel, QlnRgba{128, 0, 127, 255}), 2) << testing::PrintToString(pixel);
}

TEST_F(DeviceTextureTest, TextureColourIsModulatedByTheDiffuseColour)
{
    device()->SetTexture(MakeTexture(1, 1, {0xFF808080u}), 0);
    FullScreenQuad(0xFFFF0000u);
    // Red is 128 x 255 / 255 = 128; green and blue are 128 x 0 = 0.
    EXPECT_LE(QlnPixelDistance(ReadTarget(320, 240), QlnRgba{128, 0, 0, 255}), 1);
}

TEST_F(DeviceTextureTest, VZeroIsTheTopRowAndAddressingWraps)
{
    // With linear filtering the two rows would mix, and the exact comparisons below would fail.
    device()->SetStageMode(StageMode::Filter, kFilterPoint, 0);
    device()->SetTexture(MakeTexture(1, 2, {0xFFFF0000u, 0xFF0000FFu}), 0);
    FullScreenQuad(kWhite);
    // y = 100 gives v = 100 / 480, about 0.21, in the first row of words; y = 380 gives about
    // 0.79, in the second.
    EXPECT_EQ(ReadTarget(320, 100), kRedPixel);
    EXPECT_EQ(target().AtTarget(320, 380), kBluePixel);
    // v now runs from 1 to 2 and wraps to the same picture. Clamping would show the bottom row,
    // blue, at both points.
    FullScreenQuad(kWhite, 2.0f, 1.0f, 3.0f, 2.0f);
    EXPECT_EQ(ReadTarget(320, 100), kRedPixel);
    EXPECT_EQ(target().AtTarget(320, 380), kBluePixel);
}

TEST_F(DeviceTextureTest, FilterPointSamplesTexelsAndLinearBlendsThem)
{
    device()->SetTexture(MakeTexture(2, 1, {0xFF000000u, 0xFFFFFFFFu}), 0);
    device()->SetStageMode(StageMode::Filter, kFilterPoint, 0);
    FullScreenQuad(kWhite);
    ASSERT_TRUE(target().Read());
    EXPECT_EQ(target().AtTarget(160, 240), kBlackPixel);
    EXPECT_EQ(target().AtTarget(480, 240), kWhitePixel);
    // u is 0.5 here, exactly on the border between the texels. Rounding may pick either one, but
    // point filtering must not give a mix.
    const QlnRgba middle = target().AtTarget(320, 240);
    EXPECT_TRUE(middle == kBlackPixel || middle == kWhitePixel) << testing::PrintToString(middle);

    device()->SetStageMode(StageMode::Filter, kFilterBilinear, 0);
    // Drawn at the same depth as the first quad, it still replaces it because the default depth
    // test is LessEqual.
    FullScreenQuad(kWhite);
    const QlnRgba blended = ReadTarget(320, 240);
    // Halfway between the texel centres at u 0.25 and 0.75, so black and white count equally:
    // 127.5.
    EXPECT_LE(QlnPixelDistance(blended, QlnRgba{128, 128, 128, 255}), 2) << testing::PrintToString(blended);
}

TEST_F(DeviceTextureTest, OnlyStageZeroIsDrawn)
{
    device()->SetTexture(MakeTexture(1, 1, {0xFFFF0000u}), 1);
    FullScreenQuad(kWhite);
    EXPECT_EQ(ReadTarget(320, 240), kWhitePixel);
}

// A texture released while a saved state still names it must not come back with the state
// (OpenGL reuses texture names): the stage is left without a texture.
TEST_F(DeviceTextureTest, ReleasedTextureIsForgottenBySavedStates)
{
    QlnTextureSurface* red = MakeTexture(1, 1, {0xFFFF0000u});
    device()->SetTexture(red, 0);
    device()->PushState();
    // The test releases this texture itself, so it leaves the list first; otherwise TearDown would
    // release it a second time.
    textures_.clear();
    red->Release();
    MakeTexture(1, 1, {0xFF0000FFu}); // may reuse the freed name
    device()->PopState();
    FullScreenQuad(kWhite);
    // White is the plain diffuse colour. Red would mean that the old texture came back, blue that
    // its reused name was bound.
    EXPECT_EQ(ReadTarget(320, 240), kWhitePixel);
}

TEST_F(DeviceTextureTest, CreateRefusesUnusableSizesAndReportsWhatItMade)
{
    int32_t width = 0, height = 4;
    QlnPixelFormat format = QlnPixelFormat::Rgb888;
    EXPECT_EQ(device()->CreateTexture(width, height, format), nullptr);
    width = 1 << 20;
    EXPECT_EQ(device()->CreateTexture(width, height, format), nullptr);
    // A refused call leaves the caller's format as it was.
    EXPECT_EQ(format, QlnPixelFormat::Rgb888);
    width = 300;
    height = 7;
    QlnTextureSurface* texture = device()->CreateTexture(width, height, format);
    ASSERT_NE(texture, nullptr);
    // Listed before the checks, so TearDown releases it even when one of them fails.
    textures_.push_back(texture);
    EXPECT_EQ(format, QlnPixelFormat::Xrgb8888);
    // A size that is not a power of two is kept, not rounded up.
    EXPECT_EQ(texture->Width(), 300);
    EXPECT_EQ(texture->Height(), 7);
}

TEST(TextureLifetimeTest, TextureOutlivingItsDeviceBecomesEmpty)
{
    QlnOffscreenDevice target;
    ASSERT_TRUE(target.Ok());
    int32_t width = 4, height = 4;
    QlnPixelFormat format = QlnPixelFormat::Rgb888;
    QlnTextureSurface* texture = target->CreateTexture(width, height, format);
    ASSERT_NE(texture, nullptr);
    target->Shutdown();
    // 0 is the name OpenGL reserves for no texture.
    EXPECT_EQ(texture->Name(), 0u);
    const uint32_t words[16] = {};
    EXPECT_FALSE(texture->Upload(words));
    // Shutting the device down does not give up the test's own reference, so it must still be
    // released here.
    texture->Release();
}

} // namespace
