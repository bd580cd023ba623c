#include "pictures.h"

namespace datagen {

const std::vector<PictureRecipe>& PictureTable()
{
    // Flat and glyph pictures use quality 100 so white stays 255 and black stays 0 around edges.
    static const std::vector<PictureRecipe> table = {
        {"loading.jpg", 256, 256, 95, PaintLoading},
        {"fx_line.jpg", 256, 256, 100, PaintFxLine},
        {"fx_white.jpg", 256, 256, 100, PaintFxWhite},
        {"font.jpg", 256, 256, 100, PaintFont},
        {"credits_light.jpg", 256, 256, 92, PaintCreditsLight},
        {"cube_light.jpg", 256, 256, 92, PaintCubeLight},
        {"blobb_ttexture.jpg", 256, 256, 92, PaintBlobbTunnel},
        {"end_texture.jpg", 256, 256, 92, PaintEndTunnel},
        {"twister_texture.jpg", 256, 256, 92, PaintTwister},
        {"lightball_texture.jpg", 256, 256, 92, PaintLightballTexture},
        {"metaball_texture.jpg", 256, 256, 92, PaintMetaballEnvironment},
        {"octopussy_chrome.jpg", 256, 256, 92, PaintChromeBallEnvironment},
        {"blobb_particle.jpg", 256, 256, 95, PaintBlobbParticle},
        {"octopussy_particle.jpg", 256, 256, 95, PaintOctopussyParticle},
        {"picture1_flare.jpg", 256, 256, 95, PaintPicture1Flare},
        {"3dscene_smoke.jpg", 256, 256, 95, PaintSmoke},
        {"3dscene_smoke2.jpg", 256, 256, 95, PaintSmoke2},
        {"blobb_back.jpg", 512, 512, 90, PaintBlobbBack},
        {"end_back.jpg", 512, 512, 90, PaintEndBack},
        {"distort_back.jpg", 512, 512, 90, PaintDistortBack},
        {"3dscene_back.jpg", 512, 512, 90, Paint3dsceneBack},
        {"lightball_back.jpg", 512, 512, 90, PaintLightballBack},
        {"metaball_back.jpg", 512, 512, 90, PaintMetaballBack},
        {"cube_back.jpg", 512, 512, 90, PaintCubeBack},
        {"logo_1.jpg", 1024, 512, 92, PaintLogo1},
        {"picture1_pic.jpg", 1024, 512, 92, PaintPicture1},
        {"logo.jpg", 1024, 512, 92, PaintLogo},
    };
    return table;
}

} // namespace datagen
