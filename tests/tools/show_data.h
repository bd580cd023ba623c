// Access to the show directory the build wrote (KELVARA_SHOW_DIR) and decoders for what is in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/picture.h"

std::string ShowDirectory();
// The data tool the build ran, beside the show directory.
std::string DataToolPath();
// The whole file, empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
// Decodes data/<name> with the show's own JPEG reader; false when it is missing or corrupt.
bool LoadShowPicture(const std::string& name, QlnPicture& picture);
// Luminance-free channel access: the largest of red, green and blue of a pixel.
int Brightest(const QlnPicture& picture, int x, int y);
// Runs the data tool into the directory with the given arguments; true when it exits with 0.
bool RunDataToolIn(const std::string& dir, const std::string& arguments);
// Runs the data tool into a fresh temporary directory with the given arguments; returns the
// directory, or empty when the tool failed.
std::string RunDataTool(const std::string& arguments);
