#include "show_data.h"

#include "render/jpeg_reader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string ShowDirectory()
{
    const char* dir = std::getenv("KELVARA_SHOW_DIR");
    return dir ? dir : "../show";
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool LoadShowPicture(const std::string& name, QlnPicture& picture)
{
    const std::vector<uint8_t> bytes = ReadBytes(ShowDirectory() + "/data/" + name);
    return !bytes.empty() && DecodeJpeg(bytes.data(), bytes.size(), picture);
}

int Brightest(const QlnPicture& picture, int x, int y)
{
    const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
    const int r = (p >> 16) & 255;
    const int g = (p >> 8) & 255;
    const int b = p & 255;
    return r > g ? (r > b ? r : b) : (g > b ? g : b);
}
