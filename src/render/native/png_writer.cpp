#include "render/png_writer.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace {

struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file)
            std::fclose(file);
    }
};

// Writes the rows; libpng reports errors by long-jumping back here, so nothing with a
// destructor lives in this frame.
bool WriteRows(png_structp png, png_infop info, const uint8_t* rgba, int32_t width, int32_t height, int32_t level,
               bool withAlpha)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!withAlpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // rows stay RGBA; libpng drops the fourth byte
    for (int32_t y = 0; y < height; ++y)
        png_write_row(png, rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool QlnWritePng(const char* path, const uint8_t* rgba, int32_t width, int32_t height, int32_t compressionLevel,
                 bool withAlpha)
{
    if (!path || !rgba || width <= 0 || height <= 0 || compressionLevel < 0 || compressionLevel > 9)
        return false;
    PngFile out;
    out.file = std::fopen(path, "wb");
    if (!out.file)
        return false;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!out.png)
        return false;
    out.info = png_create_info_struct(out.png);
    if (!out.info)
        return false;
    png_init_io(out.png, out.file);
    if (!WriteRows(out.png, out.info, rgba, width, height, compressionLevel, withAlpha))
        return false;
    return std::fflush(out.file) == 0;
}
