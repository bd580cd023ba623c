// The video containers the capture writes, by the output's extension.
#pragma once

#include <string>

// "mp4" or "matroska" for an output path that ends in .mp4 or .mkv (any case), else null.
const char* VideoContainerFor(const std::string& output);
