#include "support/scratch_directory.h"

#include <random>
#include <stdexcept>

namespace testsupport {

std::filesystem::path MakeScratchDirectory(const std::string& prefix)
{
    // create_directory makes the folder only if no other process has taken the name.
    static std::mt19937_64 names{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = base / (prefix + "-" + std::to_string(names()));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
    throw std::runtime_error("no fresh folder under " + base.string());
}

void LinkFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::create_symlink(from, to, error);
    if (error)
        std::filesystem::copy_file(from, to);
}

} // namespace testsupport
