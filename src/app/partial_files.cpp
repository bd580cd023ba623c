#include "app/partial_files.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

bool IsDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// ".frame-000012.png.part" or ".loading-000003.png.part": what PartialFrameName makes.
bool IsPartialFrameName(const std::string& name)
{
    const std::string suffix = ".png.part";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    for (const std::string prefix : {".frame-", ".loading-"}) {
        if (stem.rfind(prefix, 0) == 0 && IsDigits(stem.substr(prefix.size())))
            return true;
    }
    return false;
}

} // namespace

std::string PartialFrameName(const std::string& frameName) { return "." + frameName + ".part"; }

std::string PartialVideoPath(const std::string& videoPath) { return videoPath + ".part"; }

int RemovePartialFrames(const std::string& directory)
{
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::error_code gone;
        if (IsPartialFrameName(entry.path().filename().string()) && std::filesystem::remove(entry.path(), gone))
            ++removed;
    }
    return removed;
}
