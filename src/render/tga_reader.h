// DecodeTga: the reader for run-length encoded 24-bit TGA pictures (image type 10).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/picture.h"
#include "render/picture_budget.h"

// Decodes a whole TGA file held in memory into out. Only image type 10 at 24 bits per pixel is
// accepted, stored bottom row first or top row first (descriptor bit 5), left to right; the
// image-ID field and a colour map are passed over. Returns false (out left empty) for any other
// type, depth or order, a picture outside the budget (picture_budget.h, with maxSide), a file
// that ends before the picture is complete, or a packet that runs past the end of the picture;
// a non-null reason then says why in a few words.
bool DecodeTga(const uint8_t* data, size_t size, QlnPicture& out, int32_t maxSide = kQlnMaxPictureSide,
               std::string* reason = nullptr);
