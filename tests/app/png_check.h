// Whether a frame file the capture wrote is whole.
#pragma once

#include <string>

namespace commandtest {

// True when the file is a PNG that decodes to its last row.
bool DecodesWhole(const std::string& path);

// Checks that a stopped capture left in folder only frames that decode whole, at least `least` of
// them, and that its closing line on standard error counts exactly those.
void ExpectOnlyWholeFramesKept(const std::string& folder, const std::string& err, int least);

} // namespace commandtest
