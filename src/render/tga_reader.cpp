#include "render/tga_reader.h"

#include <new>
#include <string>
#include <utility>

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kRunLengthTrueColour = 10;
constexpr uint8_t kBitsPerPixel = 24;
constexpr size_t kBytesPerPixel = 3;
// The smallest packet, a run of 128 pixels, takes 1 + 3 bytes.
constexpr int64_t kMostPixelsPerByte = 128 / 4;

uint16_t ReadLittle16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Stored blue, green, red.
uint32_t PixelAt(const uint8_t* bytes) { return QlnOpaquePixel(bytes[2], bytes[1], bytes[0]); }

// Walks the packets of the pixel data. Pixels come in file order: the bottom row first, each row
// from left to right; a packet may carry on into the next row. The picture's rows are stored top
// first, so the stream's pixel i lands in row (height - 1 - i / width).
class PacketDecoder {
public:
    PacketDecoder(const uint8_t* data, size_t size, QlnPicture& picture)
        : data_(data), size_(size), picture_(picture), total_(int64_t{picture.width} * picture.height)
    {}

    // True when every pixel of the picture was filled from whole packets inside the file.
    bool Run()
    {
        while (done_ < total_)
            if (!NextPacket())
                return false;
        return true;
    }

private:
    bool NextPacket()
    {
        if (offset_ >= size_)
            return false;
        const uint8_t header = data_[offset_++];
        const int64_t count = (header & 0x7F) + 1;
        if (count > total_ - done_)
            return false;
        const bool run = (header & 0x80) != 0;
        const size_t bytes = kBytesPerPixel * (run ? 1 : static_cast<size_t>(count));
        if (bytes > size_ - offset_)
            return false;
        for (int64_t i = 0; i < count; ++i)
            Put(PixelAt(data_ + offset_ + (run ? 0 : kBytesPerPixel * i)));
        offset_ += bytes;
        return true;
    }

    void Put(uint32_t word)
    {
        const int64_t width = picture_.width;
        const int64_t row = picture_.height - 1 - done_ / width;
        picture_.pixels[row * width + done_ % width] = word;
        ++done_;
    }

    const uint8_t* data_;
    size_t size_;
    QlnPicture& picture_;
    int64_t total_;
    int64_t done_ = 0;
    size_t offset_ = kHeaderSize;
};

} // namespace

namespace {

bool Refuse(std::string* reason, std::string why)
{
    if (reason)
        *reason = std::move(why);
    return false;
}

} // namespace

bool DecodeTga(const uint8_t* data, size_t size, QlnPicture& out, int64_t maxPixels, std::string* reason)
{
    out = QlnPicture{};
    if (!data || size < kHeaderSize)
        return Refuse(reason, "not a TGA file");
    if (data[2] != kRunLengthTrueColour || data[16] != kBitsPerPixel)
        return Refuse(reason,
                      "unsupported TGA (type " + std::to_string(data[2]) + ", " + std::to_string(data[16])
                          + " bits per pixel): only run-length 24-bit pictures are read");
    QlnPicture picture;
    picture.width = ReadLittle16(data + 12);
    picture.height = ReadLittle16(data + 14);
    const int64_t pixels = int64_t{picture.width} * picture.height;
    if (pixels == 0)
        return Refuse(reason, "the picture is empty");
    if (pixels > maxPixels)
        return Refuse(reason, "the picture is larger than the reader takes");
    // A file too short to hold that many pixels even as runs is refused before allocating.
    if (pixels > kMostPixelsPerByte * int64_t(size - kHeaderSize))
        return Refuse(reason, "corrupt TGA data (the file ends before the picture)");
    picture.pixels.reset(new (std::nothrow) uint32_t[pixels]);
    if (!picture.pixels)
        return Refuse(reason, "out of memory");
    if (!PacketDecoder(data, size, picture).Run())
        return Refuse(reason, "corrupt TGA data (a packet runs past the picture or the file)");
    out = std::move(picture);
    return true;
}
