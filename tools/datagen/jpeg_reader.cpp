#include "jpeg_reader.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace datagen {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

void NoJpegMessages(j_common_ptr) {}

// Plain C data only in here: longjmp must not skip C++ destructors. `rgb` must hold
// maxWidth * maxHeight * 3 bytes.
bool DecodeRaw(const unsigned char* data, unsigned long size, unsigned char* rgb, int maxPixels, int* width,
               int* height)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.output_message = NoJpegMessages;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (static_cast<long long>(info.output_width) * info.output_height > maxPixels || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb + static_cast<size_t>(info.output_scanline) * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool ReadJpegFile(const std::string& path, Image& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    // The show's pictures are at most 1024 x 1024.
    constexpr int kMaxPixels = 2048 * 2048;
    std::vector<unsigned char> rgb(static_cast<size_t>(kMaxPixels) * 3);
    int width = 0;
    int height = 0;
    if (bytes.empty() || !DecodeRaw(bytes.data(), bytes.size(), rgb.data(), kMaxPixels, &width, &height))
        return false;
    out = Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            out.At(x, y) = Rgb255(p[0], p[1], p[2]);
        }
    return true;
}

} // namespace datagen
