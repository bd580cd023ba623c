// DecodeTga: the reader for run-length encoded 24-bit TGA pictures (image type 10).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/picture.h"

// Decodes a whole TGA file held in memory into out. Only image type 10 at 24 bits per pixel is
// accepted. Returns false (out left empty) for any other type or depth, an empty picture, one
// larger than maxPixels, a file that ends before the picture is complete, or a packet that runs
// past the end of the picture; a non-null reason then says why in a few words.
bool DecodeTga(const uint8_t* data, size_t size, QlnPicture& out, int64_t maxPixels = kQlnMaxPicturePixels,
               std::string* reason = nullptr);
