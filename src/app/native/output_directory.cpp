#include "app/output_directory.h"

#include <filesystem>
#include <system_error>

#include "app/directory_access.h"

bool CanWriteInto(const std::string& path, std::string& reason)
{
    std::error_code error;
    std::filesystem::path existing = std::filesystem::absolute(path, error);
    if (error) {
        reason = "cannot find the directory " + path;
        return false;
    }
    existing = existing.lexically_normal();
    while (!std::filesystem::exists(existing, error) && existing.has_relative_path())
        existing = existing.parent_path();
    if (!std::filesystem::is_directory(existing, error)) {
        reason = existing.string() + " is not a directory";
        return false;
    }
    if (!MayCreateFilesIn(existing)) {
        reason = "cannot write in " + existing.string();
        return false;
    }
    return true;
}
