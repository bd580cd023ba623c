#include "png_writer.h"

#include "file_io.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace datagen {
namespace {

// Plain C data only in here: libpng reports errors by longjmp.
bool WriteRaw(std::FILE* file, const uint8_t* rgb, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb + static_cast<size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const std::string& path, const Image& image)
{
    const std::vector<uint8_t> rgb = image.ToRgb8();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = WriteRaw(file, rgb.data(), image.Width(), image.Height());
    if (std::fclose(file) != 0 || !written)
        return false;
    NoteFileWritten(path);
    return true;
}

} // namespace datagen
