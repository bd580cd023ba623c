// DecodeJpeg: JPEG pictures through libjpeg, fed from memory one byte per refill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/picture.h"
#include "render/picture_budget.h"

// Decodes a whole JPEG file held in memory into out (greyscale pictures come out grey, CMYK and
// YCCK ones, inverted as Adobe writes them, as RGB). Returns false (out left empty) when libjpeg
// reports a fatal error (corrupt or unsupported data, no image), for another colour space, or a
// picture outside the budget (picture_budget.h, with maxSide), judged from the header before
// decoding starts; a non-null reason then says why in a few words ("not a JPEG file", or
// libjpeg's own message). Damaged data libjpeg decodes through, and data missing at the end of
// the file, still give a picture (libjpeg fills what is missing) and true; a non-null warning
// then says so with libjpeg's first warning, and is empty otherwise.
bool DecodeJpeg(const uint8_t* data, size_t size, QlnPicture& out, int32_t maxSide = kQlnMaxPictureSide,
                std::string* reason = nullptr, std::string* warning = nullptr);
