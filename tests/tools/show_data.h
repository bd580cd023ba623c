// Access to the show directory the build wrote (KELVARA_SHOW_DIR) and decoders for what is in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/picture.h"

std::string ShowDirectory();
// The whole file, empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
// Decodes data/<name> with the show's own JPEG reader; false when it is missing or corrupt.
bool LoadShowPicture(const std::string& name, QlnPicture& picture);
// Luminance-free channel access: the largest of red, green and blue of a pixel.
int Brightest(const QlnPicture& picture, int x, int y);
