#include "data_manifest.h"

#include "file_io.h"

#include <filesystem>
#include <fstream>

namespace datagen {

namespace {

std::string Header(const std::string& options) { return "kelvara-datagen data, options:" + options; }

bool NewerThanTool(const std::string& manifestPath)
{
    std::error_code error;
    const auto manifest = std::filesystem::last_write_time(manifestPath, error);
    if (error)
        return false;
    const auto tool = std::filesystem::last_write_time("/proc/self/exe", error);
    return !error && manifest > tool;
}

} // namespace

bool DataIsComplete(const std::string& manifestPath, const std::string& options)
{
    std::ifstream manifest(manifestPath);
    std::string line;
    if (!std::getline(manifest, line) || line != Header(options) || !NewerThanTool(manifestPath))
        return false;
    int files = 0;
    std::error_code error;
    for (; std::getline(manifest, line); ++files)
        if (!std::filesystem::is_regular_file(line, error))
            return false;
    return files > 0;
}

bool WriteManifest(const std::string& manifestPath, const std::string& options, const std::vector<std::string>& files)
{
    std::string text = Header(options) + "\n";
    for (const std::string& file : files)
        text += file + "\n";
    return WriteFileText(manifestPath, text);
}

} // namespace datagen
