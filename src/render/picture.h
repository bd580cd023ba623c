// QlnPicture: a decoded picture in memory, the device-independent result of the picture readers.
#pragma once

#include <cstdint>
#include <memory>

// Pixel words are 0xAARRGGBB with alpha always 255, row by row from the top row, each row exactly
// width words long.
struct QlnPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint32_t[]> pixels;
};

// One opaque pixel word from its three 8-bit channels.
constexpr uint32_t QlnOpaquePixel(uint32_t red, uint32_t green, uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}
