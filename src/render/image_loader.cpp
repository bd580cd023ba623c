#include "render/image_loader.h"

#include <vector>

#include "platform/console.h"
#include "platform/load_failure.h"
#include "render/device.h"
#include "render/image.h"
#include "render/picture.h"
#include "render/picture_file.h"

// One cached image under the name it was requested by; holds a reference to the image.
class QlnImageEntry : public QlnNamedObject {
public:
    QlnImageEntry(const char* name, QlnImage* image) : QlnNamedObject(name) { image_.Set(image); }
    QlnImage* Image() const { return image_.Get(); }

private:
    QlnRef<QlnImage> image_;
};

namespace {

QlnConsole* LogSink()
{
    QlnDevice* device = QlnDevice::Current();
    return device ? device->Console() : nullptr;
}

} // namespace

QlnImageLoader::QlnImageLoader() = default;
QlnImageLoader::~QlnImageLoader() = default;

QlnImage* QlnImageLoader::Load(const char* name)
{
    if (!name)
        return nullptr;
    QlnConsole* console = LogSink();
    if (console)
        console->Print("[QlnImageLoader]: Loading image '%s'", name);
    QlnImage* image = nullptr;
    if (QlnIsPictureFileName(name))
        image = LoadAndCache(name);
    else
        QlnRecordLoadFailure(name, "not a picture the show reads (.jpg or .tga)");
    if (!image && console)
        console->Print("[QlnImageLoader]: Unable to load '%s'", name);
    return image;
}

QlnImage* QlnImageLoader::Find(const char* name) const
{
    const QlnImageEntry* entry = QlnFindByName(entries_, name);
    return entry ? entry->Image() : nullptr;
}

bool QlnImageLoader::AddEntry(const char* name, QlnImage* image)
{
    if (!name || !image)
        return false;
    auto* entry = new (std::nothrow) QlnImageEntry(name, image);
    if (!entry)
        return false;
    const bool added = entry->Name() && entries_.Append(entry);
    entry->Release();
    return added;
}

bool QlnImageLoader::LoadPixels(QlnImage* image, const uint32_t* pixels) const
{
    if (!image || !pixels)
        return false;
    // As the texture upload of the original: what the device answers is not a failure of ours.
    if (image->Texture())
        image->Texture()->Upload(pixels);
    return true;
}

// A cached image when the name was seen before; otherwise reads the whole file, decodes it and
// caches the new image.
QlnImage* QlnImageLoader::LoadAndCache(const char* name)
{
    if (QlnImage* cached = Find(name))
        return cached;
    QlnPicture picture;
    if (!QlnReadPictureFile(name, picture))
        return nullptr;
    QlnImage* image = MakeImage(picture);
    if (!image) {
        QlnRecordLoadFailure(name,
                             QlnDevice::Current() ? "the device could not make a texture of the picture's size"
                                                  : "no rendering device to make a texture on");
        return nullptr;
    }
    const bool added = AddEntry(name, image);
    image->Release(); // the entry holds the image now, or nothing does
    if (!added)
        QlnRecordLoadFailure(name, "out of memory");
    return added ? image : nullptr;
}

// An image holding the picture; null when the device makes no texture of the picture's size.
QlnImage* QlnImageLoader::MakeImage(const QlnPicture& picture) const
{
    auto* image = new (std::nothrow) QlnImage;
    if (!image)
        return nullptr;
    // The upload reads Width() x Height() words, so a texture of another size than the picture
    // would read past it.
    if (!image->Create(picture.width, picture.height) || image->Width() != picture.width
        || image->Height() != picture.height) {
        image->Release();
        return nullptr;
    }
    LoadPixels(image, picture.pixels.get());
    return image;
}
