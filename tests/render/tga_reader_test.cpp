#include "render/tga_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Bgr {
    uint8_t b, g, r;
};

uint32_t Word(Bgr p) { return 0xFF000000u | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b; }

// An 18-byte TGA header followed by the packets appended with Run and Raw.
class TgaFile {
public:
    TgaFile(int width, int height, uint8_t type = 10, uint8_t depth = 24) : bytes_(18, 0)
    {
        bytes_[2] = type;
        bytes_[12] = static_cast<uint8_t>(width);
        bytes_[13] = static_cast<uint8_t>(width >> 8);
        bytes_[14] = static_cast<uint8_t>(height);
        bytes_[15] = static_cast<uint8_t>(height >> 8);
        bytes_[16] = depth;
    }
    TgaFile& Run(int count, Bgr p)
    {
        bytes_.push_back(static_cast<uint8_t>(0x80 | (count - 1)));
        Put(p);
        return *this;
    }
    // An image-ID field of text between the header and the pixels, as editors write their name.
    TgaFile& Id(const std::string& text)
    {
        bytes_[0] = static_cast<uint8_t>(text.size());
        bytes_.insert(bytes_.begin() + 18, text.begin(), text.end());
        return *this;
    }
    // A colour map of count entries of 24 bits after the ID field, which true colour leaves unused.
    TgaFile& ColourMap(int count)
    {
        bytes_[1] = 1;
        bytes_[5] = static_cast<uint8_t>(count);
        bytes_[6] = static_cast<uint8_t>(count >> 8);
        bytes_[7] = 24;
        bytes_.insert(bytes_.begin() + 18 + bytes_[0], static_cast<size_t>(count) * 3, 0x77);
        return *this;
    }
    TgaFile& Descriptor(uint8_t bits)
    {
        bytes_[17] = bits;
        return *this;
    }
    TgaFile& Raw(std::initializer_list<Bgr> pixels)
    {
        bytes_.push_back(static_cast<uint8_t>(pixels.size() - 1));
        for (Bgr p : pixels)
            Put(p);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void Put(Bgr p) { bytes_.insert(bytes_.end(), {p.b, p.g, p.r}); }
    std::vector<uint8_t> bytes_;
};

bool Decode(const TgaFile& file, QlnPicture& picture)
{
    return DecodeTga(file.Bytes().data(), file.Bytes().size(), picture);
}

constexpr Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0}, kGrey{10, 20, 30};

TEST(TgaReader, RunPacketOf128FillsARow)
{
    QlnPicture picture;
    ASSERT_TRUE(Decode(TgaFile(128, 1).Run(128, kGrey), picture));
    ASSERT_EQ(picture.width, 128);
    ASSERT_EQ(picture.height, 1);
    for (int x = 0; x < 128; ++x)
        EXPECT_EQ(picture.pixels[x], 0xFF1E140Au) << x;
}

TEST(TgaReader, RawPacketsAreBlueGreenRedAndRowsComeBottomUp)
{
    // The first row in the file is the bottom row of the picture.
    QlnPicture picture;
    ASSERT_TRUE(Decode(TgaFile(3, 2).Raw({kRed, kGreen, kBlue}).Raw({kGrey}).Run(2, kGreen), picture));
    const std::vector<uint32_t> expected = {Word(kGrey), Word(kGreen), Word(kGreen),
                                            Word(kRed),  Word(kGreen), Word(kBlue)};
    EXPECT_EQ(std::vector<uint32_t>(picture.pixels.get(), picture.pixels.get() + 6), expected);
}

TEST(TgaReader, PacketsMayCarryOnIntoTheNextRow)
{
    QlnPicture picture;
    ASSERT_TRUE(Decode(TgaFile(2, 3).Run(3, kRed).Raw({kGreen, kBlue, kGrey}), picture));
    const std::vector<uint32_t> expected = {Word(kBlue), Word(kGrey), // top row, read last
                                            Word(kRed),  Word(kGreen), Word(kRed), Word(kRed)};
    EXPECT_EQ(std::vector<uint32_t>(picture.pixels.get(), picture.pixels.get() + 6), expected);
}

// The same 3 x 2 picture as editors write it: with an image-ID field, a colour map, rows stored
// top first (descriptor bit 5). Each decodes to the plain file's pixels.
TEST(TgaReader, TheHeaderSaysWhereThePixelsStartAndWhichRowComesFirst)
{
    const auto bottomFirst = [] { return TgaFile(3, 2).Raw({kRed, kGreen, kBlue}).Raw({kGrey}).Run(2, kGreen); };
    const auto topFirst = [] {
        return TgaFile(3, 2).Descriptor(0x20).Raw({kGrey}).Run(2, kGreen).Raw({kRed, kGreen, kBlue});
    };
    const std::vector<uint32_t> expected = {Word(kGrey), Word(kGreen), Word(kGreen),
                                            Word(kRed),  Word(kGreen), Word(kBlue)};
    const std::string longest(255, 'x');
    struct Case {
        const char* what;
        TgaFile file;
    };
    const Case cases[] = {
        {"plain", bottomFirst()},
        {"image ID", bottomFirst().Id("Made with an editor")},
        {"longest image ID", bottomFirst().Id(longest)},
        {"colour map", bottomFirst().ColourMap(2)},
        {"image ID and colour map", bottomFirst().Id("id").ColourMap(256)},
        {"top row first", topFirst()},
        {"top row first with image ID", topFirst().Id("Made with an editor")},
        {"alpha bits in the descriptor", bottomFirst().Descriptor(0x08)},
    };
    for (const Case& c : cases) {
        QlnPicture picture;
        std::string reason;
        ASSERT_TRUE(DecodeTga(c.file.Bytes().data(), c.file.Bytes().size(), picture, kQlnMaxPictureSide, &reason))
            << c.what << ": " << reason;
        EXPECT_EQ(std::vector<uint32_t>(picture.pixels.get(), picture.pixels.get() + 6), expected) << c.what;
    }
    // An ID field that runs past the end of the file leaves no pixels to read.
    std::vector<uint8_t> cut = bottomFirst().Bytes();
    cut[0] = 200;
    QlnPicture picture;
    EXPECT_FALSE(DecodeTga(cut.data(), cut.size(), picture));
}

// A refusal says why, with the picture's dimensions when its size is what is refused.
TEST(TgaReader, RefusalsSayWhy)
{
    struct Case {
        const char* what;
        TgaFile file;
        const char* reason;
    };
    const Case cases[] = {
        {"right to left", TgaFile(1, 1).Descriptor(0x10).Run(1, kRed),
         "unsupported TGA (pixels stored right to left): only left-to-right pictures are read"},
        {"right to left, top first", TgaFile(1, 1).Descriptor(0x30).Run(1, kRed),
         "unsupported TGA (pixels stored right to left): only left-to-right pictures are read"},
        {"wider than the budget", TgaFile(4097, 1).Run(128, kRed),
         "the picture is 4097 x 1 pixels, larger than the 4096 x 4096 pixels the readers take"},
        {"a header promising more than the file holds", TgaFile(4096, 4096).Run(128, kRed),
         "the file's 22 bytes cannot hold a picture of 4096 x 4096 pixels (that takes at least 524306): it is cut "
         "short or damaged"},
        {"empty", TgaFile(0, 5).Run(1, kRed), "the picture is empty (0 x 5 pixels)"},
        {"uncompressed", TgaFile(1, 1, 2).Run(1, kRed),
         "unsupported TGA (type 2, 24 bits per pixel): only run-length 24-bit pictures are read"},
    };
    for (const Case& c : cases) {
        QlnPicture picture;
        std::string reason;
        EXPECT_FALSE(DecodeTga(c.file.Bytes().data(), c.file.Bytes().size(), picture, kQlnMaxPictureSide, &reason))
            << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_FALSE(picture.pixels) << c.what;
    }
}

TEST(TgaReader, RefusesOtherTypesAndDepths)
{
    struct Case {
        uint8_t type, depth;
    };
    for (Case c : {Case{2, 24}, Case{10, 32}, Case{10, 16}, Case{9, 24}, Case{11, 8}}) {
        QlnPicture picture;
        EXPECT_FALSE(Decode(TgaFile(1, 1, c.type, c.depth).Run(1, kRed), picture))
            << int(c.type) << "/" << int(c.depth);
        EXPECT_FALSE(picture.pixels);
    }
}

TEST(TgaReader, RefusesEveryTruncation)
{
    TgaFile file(4, 2);
    file.Raw({kRed, kGreen, kBlue}).Run(4, kGrey).Raw({kBlue});
    const std::vector<uint8_t>& bytes = file.Bytes();
    QlnPicture picture;
    ASSERT_TRUE(DecodeTga(bytes.data(), bytes.size(), picture));
    for (size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly that size, so that the sanitizers see any read beyond it.
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
        EXPECT_FALSE(DecodeTga(cut.data(), cut.size(), picture)) << size;
    }
}

TEST(TgaReader, RefusesPacketsRunningPastThePicture)
{
    QlnPicture picture;
    EXPECT_FALSE(Decode(TgaFile(2, 2).Run(3, kRed).Run(2, kGreen), picture));
    EXPECT_FALSE(Decode(TgaFile(2, 2).Raw({kRed, kRed, kRed}).Raw({kRed, kRed}), picture));
    EXPECT_FALSE(Decode(TgaFile(1, 1).Run(128, kRed), picture));
    EXPECT_FALSE(picture.pixels);
}

TEST(TgaReader, RefusesEmptyAndOversizedPictures)
{
    QlnPicture picture;
    EXPECT_FALSE(Decode(TgaFile(0, 5).Run(1, kRed), picture));
    EXPECT_FALSE(Decode(TgaFile(5, 0).Run(1, kRed), picture));
    // A header promising more pixels than the file could hold is refused before allocating.
    EXPECT_FALSE(Decode(TgaFile(65535, 65535).Run(128, kRed), picture));
    const TgaFile small = TgaFile(4, 4).Run(16, kRed);
    EXPECT_FALSE(DecodeTga(small.Bytes().data(), small.Bytes().size(), picture, 3));
    EXPECT_TRUE(DecodeTga(small.Bytes().data(), small.Bytes().size(), picture, 4));
}

} // namespace
