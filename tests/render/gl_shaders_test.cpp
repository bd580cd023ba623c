// Every shader variant the layer may ask for compiles and links, whatever the mix of features.
#include "render/gl_shaders.h"

#include <gtest/gtest.h>

#include "support/offscreen_device.h"

namespace {

TEST(GlShadersTest, EveryFeatureMixBuilds)
{
    QlnOffscreenDevice context; // for its current OpenGL context
    ASSERT_TRUE(context.Ok());
    QlnGlShaders shaders;
    const uint32_t featureBits =
        kShaderFlat | kShaderLighting | kShaderSpecular | kShaderFog | kShaderTexGen | kShaderDirectional;
    for (uint32_t features = 0; features <= featureBits; ++features) {
        if ((features & featureBits) != features)
            continue;
        const bool lighting = (features & kShaderLighting) != 0;
        for (uint32_t lights : {0u, 1u, 3u, 8u}) {
            if (!lighting && lights > 0)
                continue;
            const uint32_t key = features | (lights << kShaderLightShift);
            EXPECT_NE(shaders.Program(key), nullptr) << "features " << key << ": " << shaders.Error();
        }
    }
    EXPECT_NE(shaders.Program(kShaderScreen | kShaderFlat), nullptr) << shaders.Error();
    EXPECT_EQ(shaders.Program(kShaderVariantCount), nullptr);
    shaders.Release();
}

} // namespace
