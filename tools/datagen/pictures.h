#pragma once
#include "image.h"

#include <string>
#include <vector>

namespace datagen {

// One picture of the show: its file name under data/, size, JPEG quality and the function that
// paints it (false when a resource it needs, a font, is missing).
struct PictureRecipe {
    const char* fileName;
    int width;
    int height;
    int quality;
    bool (*paint)(Image& image);
};

// Every picture the show loads, in the order they are written.
const std::vector<PictureRecipe>& PictureTable();

// Overlays and the loading card (pictures_overlay.cpp).
bool PaintLoading(Image& image);
bool PaintFxLine(Image& image);
bool PaintFxWhite(Image& image);
// The glyph atlas (font_atlas.cpp).
bool PaintFont(Image& image);
// Glows, flares and smoke on black (pictures_glow.cpp).
bool PaintBlobbParticle(Image& image);
bool PaintOctopussyParticle(Image& image);
bool PaintPicture1Flare(Image& image);
bool PaintSmoke(Image& image);
bool PaintSmoke2(Image& image);
// Tunnel and object textures (pictures_texture.cpp).
bool PaintCreditsLight(Image& image);
bool PaintCubeLight(Image& image);
bool PaintBlobbTunnel(Image& image);
bool PaintEndTunnel(Image& image);
bool PaintTwister(Image& image);
bool PaintLightballTexture(Image& image);
bool PaintMetaballEnvironment(Image& image);
bool PaintChromeBallEnvironment(Image& image);
// Backgrounds (pictures_back.cpp).
bool PaintBlobbBack(Image& image);
bool PaintEndBack(Image& image);
bool PaintDistortBack(Image& image);
bool Paint3dsceneBack(Image& image);
bool PaintLightballBack(Image& image);
bool PaintMetaballBack(Image& image);
bool PaintCubeBack(Image& image);
// Full-screen pictures (pictures_logo.cpp).
bool PaintLogo1(Image& image);
bool PaintPicture1(Image& image);
bool PaintLogo(Image& image);

} // namespace datagen
