// The memory budget of the picture readers: one rule, checked from a file's header before any
// pixel memory is allocated.
#pragma once

#include <cstdint>
#include <string>

// The widest and tallest picture the readers take. The show's largest picture is 1024 x 512;
// 4096 x 4096 pixels are 64 MB of pixel words, and what a decoder sets aside besides stays of
// that order.
constexpr int32_t kQlnMaxPictureSide = 4096;

// True when a width x height picture may be allocated: neither side is 0 or above maxSide, and
// the file's fileSize bytes reach leastFileSize, the fewest bytes in which the format can hold
// that picture (0 when the format gives no such bound). Otherwise false, and a non-null reason
// says why with the dimensions ("the picture is 16000 x 16000 pixels, larger than ...").
bool QlnPictureFitsBudget(int64_t width, int64_t height, int32_t maxSide, uint64_t fileSize, uint64_t leastFileSize,
                          std::string* reason);
