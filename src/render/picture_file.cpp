#include "render/picture_file.h"

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/load_failure.h"
#include "platform/object.h"
#include "platform/path.h"
#include "render/jpeg_reader.h"
#include "render/tga_reader.h"

namespace {

using Decoder = bool (*)(const uint8_t*, size_t, QlnPicture&, int64_t, std::string*);

Decoder DecoderFor(const char* name)
{
    char extension[kQlnPathBufferSize];
    QlnSplitPath(name, nullptr, nullptr, nullptr, extension);
    if (QlnNamesEqual(extension, ".jpg"))
        return DecodeJpeg;
    if (QlnNamesEqual(extension, ".tga"))
        return DecodeTga;
    return nullptr;
}

} // namespace

bool QlnIsPictureFileName(const char* name) { return name && DecoderFor(name); }

bool QlnReadPictureFile(const char* name, QlnPicture& out)
{
    out = QlnPicture{};
    if (!name)
        return false;
    const Decoder decode = DecoderFor(name);
    if (!decode) {
        QlnRecordLoadFailure(name, "not a picture the show reads (.jpg or .tga)");
        return false;
    }
    std::vector<uint8_t> file;
    if (!QlnReadWholeFile(name, file)) {
        QlnRecordOpenFailure(name);
        return false;
    }
    std::string reason;
    if (!decode(file.data(), file.size(), out, kQlnMaxPicturePixels, &reason)) {
        QlnRecordLoadFailure(name, reason);
        return false;
    }
    return true;
}
