// QlnImageLoader: turns picture file names (JPEG or run-length 24-bit TGA, chosen by extension)
// into images on the current device, and caches each image under the name it was asked for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/object.h"

class QlnImage;
class QlnImageEntry;
struct QlnPicture;

class QlnImageLoader : public QlnObject {
public:
    QlnImageLoader();
    // Releases every entry and so every image it loaded.
    ~QlnImageLoader() override;

    // The image of the file (name used as given, also the cache key), loading it on the first
    // request; null (logged, and the reason recorded as the last load failure) for a missing,
    // unreadable or undecodable file or another extension.
    // The loader keeps the only reference: callers must not release the image.
    QlnImage* Load(const char* name);
    // The first cached image whose name equals name without regard to case, or null.
    QlnImage* Find(const char* name) const;
    // Caches image under a copy of name (the entry takes a reference of its own); false if
    // either is null.
    bool AddEntry(const char* name, QlnImage* image);
    // Uploads Width() x Height() pixel words into the image's texture; false if either is null.
    bool LoadPixels(QlnImage* image, const uint32_t* pixels) const;

    int32_t EntryCount() const { return entries_.Count(); }

private:
    QlnImage* LoadAndCache(const char* name);
    QlnImage* MakeImage(const QlnPicture& picture) const;

    QlnRefArray<QlnImageEntry> entries_;
};
