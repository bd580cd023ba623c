// Writes JPEG files in memory with libjpeg, for the tests of the picture readers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

struct TestJpegOptions {
    int quality = 95;
    bool greyscale = false;
    bool progressive = false;
    int commentBytes = 0; // a COM marker of this many bytes, which the decoder skips
    // Four samples per pixel, C M Y K inverted as Adobe writes them (255 = no ink); libjpeg
    // marks the file with an Adobe marker. Stored as YCCK when ycck, else as plain CMYK.
    bool cmyk = false;
    bool ycck = false;
};

// rgb holds width x height pixels of three bytes each, top row first (one byte each if greyscale,
// four if CMYK).
inline std::vector<uint8_t> EncodeTestJpeg(const std::vector<uint8_t>& rgb, int width, int height,
                                           const TestJpegOptions& options = {})
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = options.greyscale ? 1 : options.cmyk ? 4 : 3;
    cinfo.in_color_space = options.greyscale ? JCS_GRAYSCALE : options.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (options.cmyk && options.ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    // Full-resolution chroma keeps colours close enough to compare pixel by pixel.
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    if (options.commentBytes > 0) {
        std::vector<JOCTET> comment(static_cast<size_t>(options.commentBytes), 'c');
        jpeg_write_marker(&cinfo, JPEG_COM, comment.data(), static_cast<unsigned>(comment.size()));
    }
    const int stride = width * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// A smooth colour picture: red rises to the right, green downward, blue is their mean.
inline std::vector<uint8_t> GradientPicture(int width, int height)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
            p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (height - 1));
            p[2] = static_cast<uint8_t>((p[0] + p[1]) / 2);
        }
    return rgb;
}
