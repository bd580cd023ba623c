#include "app/directory_access.h"

#include <unistd.h>

// access() also answers for a file system mounted read-only.
bool MayCreateFilesIn(const std::filesystem::path& directory) { return access(directory.c_str(), W_OK | X_OK) == 0; }
