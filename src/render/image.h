// QlnImage: a picture made into a texture on the current device, and the 2D quad that draws it
// in target pixels (loading screen, backgrounds, overlays, flashes).
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "render/matrix.h"
#include "render/texture_surface.h"

// Flags of QlnImage::DrawQuad.
constexpr int32_t kQuadAdditive = 1;   // source x source colour + destination
constexpr int32_t kQuadBilinear = 2;   // bilinear filtering, else point sampling
constexpr int32_t kQuadAlphaBlend = 4; // source x alpha + destination x (1 - alpha); overrides 1

class QlnImage : public QlnObject {
public:
    QlnImage() = default;
    // Releases the texture.
    ~QlnImage() override;

    // Asks the current device for a width x height texture (24-bit colour requested, no
    // mip-maps) and keeps the size and format it made; false (logged) when there is none.
    bool Create(int32_t width, int32_t height);

    QlnTextureSurface* Texture() const { return texture_; }
    QlnPixelFormat Format() const { return format_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Draws the texture over the rectangle (x1, y1)-(x2, y2) of the target with texture
    // coordinates (tu1, tv1)-(tu2, tv2), modulated by colour (null = white), blended as flags say.
    // Depth, lighting, culling and fog are off for the quad; the device's state is restored.
    void DrawQuad(float x1, float y1, float x2, float y2, float tu1, float tv1, float tu2, float tv2,
                  const QlnColor* colour, int32_t flags) const;

private:
    QlnTextureSurface* texture_ = nullptr; // owned reference; null until created
    QlnPixelFormat format_ = QlnPixelFormat::Unknown;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
