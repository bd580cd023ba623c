// Whether a frame file the capture wrote is whole.
#pragma once

#include <string>

namespace commandtest {

// True when the file is a PNG that decodes to its last row.
bool DecodesWhole(const std::string& path);

} // namespace commandtest
