// Any bytes as a JPEG picture. The picture size limit is small (256 x 256): a few bytes can name a
// large frame that libjpeg then decodes in full from nothing, and those inputs would take most of
// the run's time while reaching no code a small picture does not.
#include <cstddef>
#include <cstdint>

#include "render/jpeg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QlnPicture picture;
    DecodeJpeg(data, size, picture, 256);
    return 0;
}
