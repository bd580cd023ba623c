#include "app/directory_access.h"

#include <io.h>

namespace {

constexpr int kWriteAccess = 2; // _waccess's mode for "may write"

} // namespace

// Paths are wide on Windows; a read-only folder answers here.
bool MayCreateFilesIn(const std::filesystem::path& directory) { return _waccess(directory.c_str(), kWriteAccess) == 0; }
