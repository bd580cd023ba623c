#include "app/video_container.h"

#include <cstring>
#include <strings.h>

const char* VideoContainerFor(const std::string& output)
{
    const auto endsWith = [&output](const char* extension) {
        const size_t length = std::strlen(extension);
        return output.size() > length && strcasecmp(output.c_str() + output.size() - length, extension) == 0;
    };
    if (endsWith(".mp4"))
        return "mp4";
    if (endsWith(".mkv"))
        return "matroska";
    return nullptr;
}
