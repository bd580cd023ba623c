#include "render/image.h"

#include <gtest/gtest.h>

#include "render/image_test_fixture.h"

namespace {

TEST(Image, CreateFailsWithoutADevice)
{
    ASSERT_EQ(QlnDevice::Current(), nullptr);
    QlnImage image;
    EXPECT_FALSE(image.Create(16, 16));
    EXPECT_EQ(image.Texture(), nullptr);
    EXPECT_EQ(image.Width(), 0);
    // Drawing without a device does nothing.
    image.DrawQuad(0, 0, 10, 10, 0, 0, 1, 1, nullptr, 0);
}

TEST_F(OffscreenImageTest, CreateKeepsTheTextureTheDeviceMade)
{
    QlnImage image;
    ASSERT_TRUE(image.Create(64, 32));
    ASSERT_NE(image.Texture(), nullptr);
    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 32);
    EXPECT_EQ(image.Width(), image.Texture()->Width());
    EXPECT_EQ(image.Format(), image.Texture()->Format());
    EXPECT_NE(image.Format(), QlnPixelFormat::Unknown);
}

TEST_F(OffscreenImageTest, CreateRefusesSizesTheDeviceCannotMake)
{
    QlnImage image;
    EXPECT_FALSE(image.Create(0, 16));
    EXPECT_FALSE(image.Create(-4, 16));
    EXPECT_EQ(image.Texture(), nullptr);
}

} // namespace
