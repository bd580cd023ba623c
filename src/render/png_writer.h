// QlnWritePng: writes RGBA frames (top row first) as PNG files, for frame capture and for tests
// that leave pictures to look at.
#pragma once

#include <cstdint>

// Writes width x height RGBA bytes to path with zlib level 0..9; false when the file cannot be
// written or the arguments are unusable. Keeps the alpha channel when withAlpha, else drops it.
bool QlnWritePng(const char* path, const uint8_t* rgba, int32_t width, int32_t height, int32_t compressionLevel = 6,
                 bool withAlpha = false);
