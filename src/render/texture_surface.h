// QlnTextureSurface: a 2D texture surface on the 3D layer (32-bit texels, no mip-maps,
// wrapping addressing). Made by QlnDevice::CreateTexture; the image that asked for it releases it.
// (The engine's own texture record, QlnTexture, is a different thing: engine/texture.h.)
#pragma once

#include <cstdint>

#include "platform/object.h"

class QlnGlLayer;

// Pixel formats a texture is asked for and reports. Numbering as the show's records keep it.
enum class QlnPixelFormat : int32_t {
    Unknown = 0,
    Rgb888 = 1,   // asked for by images; stored as Xrgb8888
    Argb8888 = 2, // with an alpha channel
    Xrgb8888 = 3, // 32-bit words whose top byte is ignored: texture alpha reads as 1
};

class QlnTextureSurface : public QlnObject {
public:
    ~QlnTextureSurface() override;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    QlnPixelFormat Format() const { return format_; }
    // The OpenGL texture name; 0 once the layer that made it has shut down.
    uint32_t Name() const { return name_; }

    // Copies Width() x Height() ARGB words (alpha in bits 24-31, blue in 0-7), top row first,
    // into the whole texture. False when the layer is gone or pixels is null.
    bool Upload(const uint32_t* pixels);

private:
    friend class QlnGlLayer;
    QlnTextureSurface(QlnGlLayer* layer, uint32_t name, int32_t width, int32_t height, QlnPixelFormat format)
        : layer_(layer), name_(name), width_(width), height_(height), format_(format)
    {}

    QlnGlLayer* layer_; // not owned; null once the layer has shut down
    uint32_t name_;
    int32_t width_, height_;
    QlnPixelFormat format_;
    QlnTextureSurface* prev_ = nullptr; // the layer's list of live textures
    QlnTextureSurface* next_ = nullptr;
};
