// Whether this process may create files in an existing directory, as the system answers.
#pragma once

#include <filesystem>

bool MayCreateFilesIn(const std::filesystem::path& directory);
