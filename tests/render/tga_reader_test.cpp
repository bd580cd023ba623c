#include "render/tga_reader.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(DecodeTga(small.Bytes().data(), small.Bytes().size(), picture, 15));
    EXPECT_TRUE(DecodeTga(small.Bytes().data(), small.Bytes().size(), picture, 16));
}

} // namespace
