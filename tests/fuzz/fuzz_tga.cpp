// Any bytes as a TGA picture, with a picture size limit that keeps the fuzzer's memory small.
#include <cstddef>
#include <cstdint>

#include "render/tga_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QlnPicture picture;
    DecodeTga(data, size, picture, 2048);
    return 0;
}
