// DecodeJpeg: JPEG pictures through libjpeg, fed from memory one byte per refill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/picture.h"

// Decodes a whole JPEG file held in memory into out (greyscale pictures come out grey, CMYK and
// YCCK ones, inverted as Adobe writes them, as RGB). Returns false (out left empty) when libjpeg
// reports a fatal error (corrupt or unsupported data, no image), for another colour space, an
// empty picture or one larger than maxPixels; a non-null reason then says why in a few words
// ("not a JPEG file", or libjpeg's own message). Data missing at the end of the file reads as
// the end of the picture: libjpeg fills the rest and the result is true.
bool DecodeJpeg(const uint8_t* data, size_t size, QlnPicture& out, int64_t maxPixels = kQlnMaxPicturePixels,
                std::string* reason = nullptr);
