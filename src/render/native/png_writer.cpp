#include "render/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

namespace {

// The file and the first failure. libpng reports errors by long-jumping out of the write, so
// the cause is kept here, once, instead of libpng's own text.
struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string cause;

    void Failed(const char* reason)
    {
        if (cause.empty())
            cause = reason;
    }
    ~PngFile()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file)
            std::fclose(file);
    }
};

PngFile& FileOf(png_structp png) { return *static_cast<PngFile*>(png_get_io_ptr(png)); }

void WriteBytes(png_structp png, png_bytep data, size_t size)
{
    PngFile& out = FileOf(png);
    if (std::fwrite(data, 1, size, out.file) != size) {
        out.Failed(std::strerror(errno));
        png_error(png, "write");
    }
}

void FlushBytes(png_structp png)
{
    PngFile& out = FileOf(png);
    if (std::fflush(out.file) != 0) {
        out.Failed(std::strerror(errno));
        png_error(png, "flush");
    }
}

void OnError(png_structp png, png_const_charp message)
{
    FileOf(png).Failed(message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Writes the rows; nothing with a destructor lives in this frame, which errors jump out of.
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

bool Encode(PngFile& out, const uint8_t* rgba, int32_t width, int32_t height, int32_t level, bool withAlpha)
{
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, OnError, OnWarning);
    out.info = out.png ? png_create_info_struct(out.png) : nullptr;
    if (!out.info) {
        out.Failed("out of memory");
        return false;
    }
    png_set_write_fn(out.png, &out, WriteBytes, FlushBytes);
    if (!WriteRows(out.png, out.info, rgba, width, height, level, withAlpha))
        return false;
    if (std::fflush(out.file) != 0) {
        out.Failed(std::strerror(errno));
        return false;
    }
    const bool closed = std::fclose(out.file) == 0;
    out.file = nullptr;
    if (!closed)
        out.Failed(std::strerror(errno));
    return closed;
}

} // namespace

bool QlnWritePng(const char* path, const uint8_t* rgba, int32_t width, int32_t height, int32_t compressionLevel,
                 bool withAlpha, std::string* error)
{
    PngFile out;
    if (!path || !rgba || width <= 0 || height <= 0 || compressionLevel < 0 || compressionLevel > 9)
        out.Failed("no picture to write");
    else if (!(out.file = std::fopen(path, "wb")))
        out.Failed(std::strerror(errno));
    else if (Encode(out, rgba, width, height, compressionLevel, withAlpha))
        return true;
    if (error)
        *error = out.cause;
    return false;
}
