// QlnWritePng: the one PNG encoder, for frame capture, screenshots and tests that leave pictures
// to look at. It writes RGBA frames (top row first) and reports a failure once, with its cause.
#pragma once

#include <cstdint>
#include <string>

// Writes width x height RGBA bytes to path with zlib level 0..9; keeps the alpha channel when
// withAlpha, else drops it. False when the arguments are unusable or the file cannot be written,
// with the cause in *error when given ("No space left on device", "File too large"); a file
// left half written is the caller's to remove.
bool QlnWritePng(const char* path, const uint8_t* rgba, int32_t width, int32_t height, int32_t compressionLevel = 6,
                 bool withAlpha = false, std::string* error = nullptr);
