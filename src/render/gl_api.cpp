#include "render/gl_api.h"

#ifdef __EMSCRIPTEN__

#include <vector>

void QlnGlTexImage(int32_t width, int32_t height, bool withAlpha, bool define, const uint32_t* pixels)
{
    std::vector<uint8_t> rgba;
    if (pixels) {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        rgba.resize(count * 4);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t argb = pixels[i];
            rgba[i * 4 + 0] = static_cast<uint8_t>(argb >> 16);
            rgba[i * 4 + 1] = static_cast<uint8_t>(argb >> 8);
            rgba[i * 4 + 2] = static_cast<uint8_t>(argb);
            rgba[i * 4 + 3] = withAlpha ? static_cast<uint8_t>(argb >> 24) : uint8_t{0xFF};
        }
    }
    const void* data = pixels ? rgba.data() : nullptr;
    if (define)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data);
}

#else

void QlnGlTexImage(int32_t width, int32_t height, bool withAlpha, bool define, const uint32_t* pixels)
{
    if (define)
        glTexImage2D(GL_TEXTURE_2D, 0, withAlpha ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

#endif
