#include "file_io.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace datagen {

namespace {

std::mutex writtenLock;
std::vector<std::string> written;

} // namespace

void NoteFileWritten(const std::string& path)
{
    const std::lock_guard<std::mutex> hold(writtenLock);
    written.push_back(path);
}

std::vector<std::string> FilesWritten()
{
    const std::lock_guard<std::mutex> hold(writtenLock);
    return written;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !complete)
        return false;
    NoteFileWritten(path);
    return true;
}

bool WriteFileText(const std::string& path, const std::string& text)
{
    return WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool MakeDirectories(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

} // namespace datagen
