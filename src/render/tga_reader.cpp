#include "render/tga_reader.h"

#include <new>
#include <string>
#include <utility>

#include "render/picture_budget.h"

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kRunLengthTrueColour = 10;
constexpr uint8_t kBitsPerPixel = 24;
constexpr size_t kBytesPerPixel = 3;
// The smallest packet, a run of 128 pixels, takes 1 + 3 bytes.
constexpr int64_t kPixelsPerRun = 128;
constexpr int64_t kBytesPerRun = 4;
// Descriptor bits: pixels stored right to left, rows stored top first.
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kTopFirst = 0x20;

uint16_t ReadLittle16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Stored blue, green, red.
uint32_t PixelAt(const uint8_t* bytes) { return QlnOpaquePixel(bytes[2], bytes[1], bytes[0]); }

// The pixel data follows the header, the image-ID field (its length in byte 0) and the colour
// map, which a true-colour file may carry (map type 1 in byte 1) though it is not used.
uint64_t PixelDataOffset(const uint8_t* header)
{
    uint64_t offset = kHeaderSize + header[0];
    if (header[1] == 1) {
        const uint64_t entryBytes = (header[7] + 7u) / 8u;
        offset += uint64_t{ReadLittle16(header + 5)} * entryBytes;
    }
    return offset;
}

// Walks the packets of the pixel data. Pixels come in file order: each row from left to right,
// the bottom row first unless the rows are stored top first; a packet may carry on into the
// next row. The picture's rows are stored top first.
class PacketDecoder {
public:
    PacketDecoder(const uint8_t* data, size_t size, size_t offset, bool topFirst, QlnPicture& picture)
        : data_(data), size_(size), offset_(offset), topFirst_(topFirst), picture_(picture),
          total_(int64_t{picture.width} * picture.height)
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
        const int64_t stored = done_ / width;
        const int64_t row = topFirst_ ? stored : picture_.height - 1 - stored;
        picture_.pixels[row * width + done_ % width] = word;
        ++done_;
    }

    const uint8_t* data_;
    size_t size_;
    size_t offset_;
    bool topFirst_;
    QlnPicture& picture_;
    int64_t total_;
    int64_t done_ = 0;
};

bool Refuse(std::string* reason, std::string why)
{
    if (reason)
        *reason = std::move(why);
    return false;
}

} // namespace

bool DecodeTga(const uint8_t* data, size_t size, QlnPicture& out, int32_t maxSide, std::string* reason)
{
    out = QlnPicture{};
    if (!data || size < kHeaderSize)
        return Refuse(reason, "not a TGA file");
    if (data[2] != kRunLengthTrueColour || data[16] != kBitsPerPixel)
        return Refuse(reason,
                      "unsupported TGA (type " + std::to_string(data[2]) + ", " + std::to_string(data[16])
                          + " bits per pixel): only run-length 24-bit pictures are read");
    const uint8_t descriptor = data[17];
    if (descriptor & kRightToLeft)
        return Refuse(reason, "unsupported TGA (pixels stored right to left): only left-to-right pictures are read");
    QlnPicture picture;
    picture.width = ReadLittle16(data + 12);
    picture.height = ReadLittle16(data + 14);
    const uint64_t offset = PixelDataOffset(data);
    const int64_t pixels = int64_t{picture.width} * picture.height;
    const uint64_t leastSize = offset + (pixels + kPixelsPerRun - 1) / kPixelsPerRun * kBytesPerRun;
    if (!QlnPictureFitsBudget(picture.width, picture.height, maxSide, size, leastSize, reason))
        return false;
    picture.pixels.reset(new (std::nothrow) uint32_t[pixels]);
    if (!picture.pixels)
        return Refuse(reason, "out of memory");
    if (!PacketDecoder(data, size, offset, (descriptor & kTopFirst) != 0, picture).Run())
        return Refuse(reason, "corrupt TGA data (a packet runs past the picture or the file)");
    out = std::move(picture);
    return true;
}
