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

// Decodes within the budget; reason says why a file is refused, warning what a decoded one lacks.
using Decoder = bool (*)(const uint8_t*, size_t, QlnPicture&, std::string* reason, std::string* warning);

bool DecodeJpegFile(const uint8_t* data, size_t size, QlnPicture& out, std::string* reason, std::string* warning)
{
    return DecodeJpeg(data, size, out, kQlnMaxPictureSide, reason, warning);
}

bool DecodeTgaFile(const uint8_t* data, size_t size, QlnPicture& out, std::string* reason, std::string*)
{
    return DecodeTga(data, size, out, kQlnMaxPictureSide, reason);
}

Decoder DecoderFor(const char* name)
{
    char extension[kQlnPathBufferSize];
    QlnSplitPath(name, nullptr, nullptr, nullptr, extension);
    if (QlnNamesEqual(extension, ".jpg"))
        return DecodeJpegFile;
    if (QlnNamesEqual(extension, ".tga"))
        return DecodeTgaFile;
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
    if (!QlnReadWholeFile(name, file))
        return false;
    std::string reason, warning;
    if (!decode(file.data(), file.size(), out, &reason, &warning)) {
        QlnRecordLoadFailure(name, reason);
        return false;
    }
    if (!warning.empty())
        QlnWarn(QlnSlashedName(name) + ": " + warning);
    return true;
}
