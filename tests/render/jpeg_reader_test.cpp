#include "render/jpeg_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/jpeg_reader_test_encoder.h"

namespace {

int Channel(uint32_t word, int shift) { return static_cast<int>(word >> shift & 0xFF); }

// Largest difference of any channel between the decoded words and the source samples.
int LargestError(const QlnPicture& picture, const std::vector<uint8_t>& rgb)
{
    int largest = 0;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const uint32_t word = picture.pixels[i];
        largest = std::max({largest, std::abs(Channel(word, 16) - rgb[i * 3]),
                            std::abs(Channel(word, 8) - rgb[i * 3 + 1]), std::abs(Channel(word, 0) - rgb[i * 3 + 2])});
    }
    return largest;
}

bool AllOpaque(const QlnPicture& picture)
{
    for (int i = 0; i < picture.width * picture.height; ++i)
        if (Channel(picture.pixels[i], 24) != 255)
            return false;
    return true;
}

TEST(JpegReader, DecodesColourPictureToItsPixelsTopRowFirst)
{
    const int width = 48, height = 32;
    const std::vector<uint8_t> rgb = GradientPicture(width, height);
    for (bool progressive : {false, true}) {
        TestJpegOptions options;
        options.progressive = progressive;
        const std::vector<uint8_t> file = EncodeTestJpeg(rgb, width, height, options);
        QlnPicture picture;
        ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), picture)) << "progressive " << progressive;
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        EXPECT_LE(LargestError(picture, rgb), 6);
        EXPECT_TRUE(AllOpaque(picture));
    }
}

TEST(JpegReader, SkipsMarkersItDoesNotRead)
{
    const std::vector<uint8_t> rgb = GradientPicture(16, 16);
    TestJpegOptions options;
    options.commentBytes = 3000;
    const std::vector<uint8_t> file = EncodeTestJpeg(rgb, 16, 16, options);
    QlnPicture picture;
    ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), picture));
    EXPECT_LE(LargestError(picture, rgb), 6);
}

TEST(JpegReader, GreyscalePictureDecodesToGreyWords)
{
    std::vector<uint8_t> grey(16 * 8);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<uint8_t>(i % 16 * 16);
    TestJpegOptions options;
    options.greyscale = true;
    const std::vector<uint8_t> file = EncodeTestJpeg(grey, 16, 8, options);
    QlnPicture picture;
    ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), picture));
    for (size_t i = 0; i < grey.size(); ++i) {
        const uint32_t word = picture.pixels[i];
        EXPECT_EQ(Channel(word, 16), Channel(word, 0));
        EXPECT_EQ(Channel(word, 8), Channel(word, 0));
        EXPECT_NEAR(Channel(word, 0), grey[i], 6) << i;
    }
}

TEST(JpegReader, TruncatedFileEndsThePictureEarly)
{
    const std::vector<uint8_t> rgb = GradientPicture(64, 64);
    const std::vector<uint8_t> file = EncodeTestJpeg(rgb, 64, 64);
    QlnPicture picture;
    // Keep the headers and the first part of the scan: the rows that are there decode, the rest
    // are filled in by libjpeg.
    ASSERT_TRUE(DecodeJpeg(file.data(), file.size() * 2 / 3, picture));
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 64);
    EXPECT_LE(Channel(picture.pixels[0], 16), 8); // the top-left pixel is still (0, 0, 0)
}

TEST(JpegReader, RefusesFilesWithoutAPicture)
{
    const std::vector<uint8_t> file = EncodeTestJpeg(GradientPicture(16, 16), 16, 16);
    const std::vector<uint8_t> notJpeg = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    const std::vector<uint8_t> startOnly = {0xFF, 0xD8};
    const std::vector<uint8_t> startEnd = {0xFF, 0xD8, 0xFF, 0xD9};
    QlnPicture picture;
    EXPECT_FALSE(DecodeJpeg(nullptr, 0, picture));
    EXPECT_FALSE(DecodeJpeg(file.data(), 0, picture));
    EXPECT_FALSE(DecodeJpeg(notJpeg.data(), notJpeg.size(), picture));
    EXPECT_FALSE(DecodeJpeg(startOnly.data(), startOnly.size(), picture));
    EXPECT_FALSE(DecodeJpeg(startEnd.data(), startEnd.size(), picture));
    EXPECT_FALSE(picture.pixels);
}

// Flat pictures of inverted CMYK samples (255 = no ink), stored as CMYK and as YCCK, come out
// as the RGB they print as: each of C, M, Y times K.
TEST(JpegReader, CmykAndYcckPicturesDecodeToRgb)
{
    struct Case {
        uint8_t cmyk[4];
        uint8_t rgb[3];
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255}}, // no ink
        {{255, 0, 0, 255}, {255, 0, 0}},         // magenta and yellow: red
        {{255, 255, 255, 128}, {128, 128, 128}}, // half black
        {{200, 100, 50, 200}, {157, 78, 39}},    {{0, 0, 0, 0}, {0, 0, 0}},
    };
    for (bool ycck : {false, true}) {
        for (const Case& c : cases) {
            std::vector<uint8_t> samples;
            for (int i = 0; i < 8 * 8; ++i)
                samples.insert(samples.end(), c.cmyk, c.cmyk + 4);
            TestJpegOptions options;
            options.quality = 100;
            options.cmyk = true;
            options.ycck = ycck;
            const std::vector<uint8_t> file = EncodeTestJpeg(samples, 8, 8, options);
            QlnPicture picture;
            std::string reason;
            ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), picture, kQlnMaxPictureSide, &reason)) << reason;
            ASSERT_EQ(picture.width, 8);
            const uint32_t word = picture.pixels[9];
            const std::string what = std::string(ycck ? "YCCK " : "CMYK ") + std::to_string(c.cmyk[0]) + " "
                + std::to_string(c.cmyk[1]) + " " + std::to_string(c.cmyk[2]) + " " + std::to_string(c.cmyk[3]);
            EXPECT_EQ(word >> 24, 0xFFu) << what;
            EXPECT_NEAR(Channel(word, 16), c.rgb[0], 3) << what;
            EXPECT_NEAR(Channel(word, 8), c.rgb[1], 3) << what;
            EXPECT_NEAR(Channel(word, 0), c.rgb[2], 3) << what;
        }
    }
    // Left half no ink, right half black: each pixel keeps its place in the row.
    std::vector<uint8_t> halves;
    for (int i = 0; i < 16 * 8; ++i) {
        const uint8_t k = i % 16 < 8 ? 255 : 0;
        halves.insert(halves.end(), {255, 255, 255, k});
    }
    TestJpegOptions options;
    options.quality = 100;
    options.cmyk = true;
    const std::vector<uint8_t> file = EncodeTestJpeg(halves, 16, 8, options);
    QlnPicture picture;
    ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), picture));
    EXPECT_GE(Channel(picture.pixels[16 * 4 + 2], 8), 250);
    EXPECT_LE(Channel(picture.pixels[16 * 4 + 13], 8), 5);
}

// A refusal says why, in the words the start-up message prints.
TEST(JpegReader, RefusalsGiveTheDecodersReason)
{
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::vector<uint8_t> badFrame = EncodeTestJpeg(GradientPicture(16, 16), 16, 16);
    for (size_t i = 0; i + 1 < badFrame.size(); ++i)
        if (badFrame[i] == 0xFF && badFrame[i + 1] == 0xC0) {
            badFrame[i + 4] = 12; // a precision libjpeg does not take
            break;
        }
    const std::vector<uint8_t> small = EncodeTestJpeg(GradientPicture(16, 16), 16, 16);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int32_t maxSide;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, kQlnMaxPictureSide, "not a JPEG file"},
        {"a PNG", png, kQlnMaxPictureSide, "not a JPEG file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, kQlnMaxPictureSide, "not a JPEG file"},
        {"start and end only",
         {0xFF, 0xD8, 0xFF, 0xD9},
         kQlnMaxPictureSide,
         "corrupt or unsupported JPEG data (libjpeg: JPEG datastream contains no image)"},
        {"12-bit frame", badFrame, kQlnMaxPictureSide,
         "corrupt or unsupported JPEG data (libjpeg: Unsupported JPEG data precision 12)"},
        {"above the limit", small, 15,
         "the picture is 16 x 16 pixels, larger than the 15 x 15 pixels the readers take"},
    };
    for (const Case& c : cases) {
        QlnPicture picture;
        std::string reason;
        EXPECT_FALSE(DecodeJpeg(c.file.data(), c.file.size(), picture, c.maxSide, &reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

// The frame header: marker, length, precision, height, width, components.
size_t FrameHeaderOffset(const std::vector<uint8_t>& file)
{
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0)
            return i;
    return 0;
}

// The file with the frame header's height and width replaced.
std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> file, int width, int height)
{
    const size_t frame = FrameHeaderOffset(file);
    file[frame + 5] = uint8_t(height >> 8), file[frame + 6] = uint8_t(height);
    file[frame + 7] = uint8_t(width >> 8), file[frame + 8] = uint8_t(width);
    return file;
}

// A header naming a picture above the budget, or more blocks than the file's bytes can code, is
// refused with the dimensions before libjpeg sets anything aside for it.
TEST(JpegReader, RefusesPicturesOutsideTheBudgetFromTheHeader)
{
    const std::vector<uint8_t> small = EncodeTestJpeg(GradientPicture(16, 16), 16, 16);
    const std::vector<uint8_t> huge = WithFrameSize(small, 16000, 16000);
    const std::vector<uint8_t> largest = WithFrameSize(small, 4096, 4096);
    const std::vector<uint8_t> wide = WithFrameSize(small, 4097, 16);
    struct Case {
        const char* what;
        const std::vector<uint8_t>& file;
        std::string reason;
    };
    const Case cases[] = {
        {"16000 x 16000", huge,
         "the picture is 16000 x 16000 pixels, larger than the 4096 x 4096 pixels the readers take"},
        {"one column too wide", wide,
         "the picture is 4097 x 16 pixels, larger than the 4096 x 4096 pixels the readers take"},
        // Three components of 512 x 512 blocks, at least one bit a block for the first scan's.
        {"4096 x 4096 in a small file", largest,
         "the file's " + std::to_string(small.size())
             + " bytes cannot hold a picture of 4096 x 4096 pixels (that takes at least 32768): it is cut short or "
               "damaged"},
    };
    for (const Case& c : cases) {
        QlnPicture picture;
        std::string reason;
        EXPECT_FALSE(DecodeJpeg(c.file.data(), c.file.size(), picture, kQlnMaxPictureSide, &reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_FALSE(picture.pixels) << c.what;
    }
    // The bound is the fewest bytes that can code the picture: a real file of flat colour, the
    // most a file compresses, is well above it.
    const std::vector<uint8_t> flat = EncodeTestJpeg(std::vector<uint8_t>(512 * 512 * 3, 90), 512, 512);
    QlnPicture picture;
    std::string reason;
    EXPECT_TRUE(DecodeJpeg(flat.data(), flat.size(), picture, kQlnMaxPictureSide, &reason)) << reason;
    for (bool progressive : {false, true}) {
        TestJpegOptions options;
        options.progressive = progressive;
        options.greyscale = true;
        options.quality = 10;
        const std::vector<uint8_t> grey = EncodeTestJpeg(std::vector<uint8_t>(1024 * 512, 200), 1024, 512, options);
        EXPECT_TRUE(DecodeJpeg(grey.data(), grey.size(), picture, kQlnMaxPictureSide, &reason))
            << "progressive " << progressive << ": " << reason;
    }
}

// Damage libjpeg decodes through, and a file cut short, still give the picture, with libjpeg's
// first warning in plain words; a sound file gives none.
TEST(JpegReader, DamagedDataDecodesWithAWarning)
{
    const std::vector<uint8_t> file = EncodeTestJpeg(GradientPicture(64, 64), 64, 64);
    const std::vector<uint8_t> cut(file.begin(), file.begin() + long(file.size() * 2 / 3));
    std::vector<uint8_t> extraneous = file;
    extraneous.insert(extraneous.begin() + long(FrameHeaderOffset(file)), {0x12, 0x34});
    struct Case {
        const char* what;
        const std::vector<uint8_t>& file;
        const char* warning;
    };
    const Case cases[] = {
        {"sound", file, ""},
        {"cut to two thirds", cut,
         "damaged JPEG data, decoded as far as it goes (libjpeg: Premature end of JPEG file)"},
        {"bytes between two markers", extraneous,
         "damaged JPEG data, decoded as far as it goes (libjpeg: Corrupt JPEG data: 2 extraneous bytes before "
         "marker 0xc0)"},
    };
    for (const Case& c : cases) {
        QlnPicture picture;
        std::string reason, warning = "left from before";
        ASSERT_TRUE(DecodeJpeg(c.file.data(), c.file.size(), picture, kQlnMaxPictureSide, &reason, &warning))
            << c.what << ": " << reason;
        EXPECT_EQ(picture.width, 64) << c.what;
        EXPECT_EQ(warning, c.warning) << c.what;
    }
}

TEST(JpegReader, CorruptFrameHeaderIsAnErrorNotAnExit)
{
    const std::vector<uint8_t> good = EncodeTestJpeg(GradientPicture(16, 16), 16, 16);
    const size_t frame = FrameHeaderOffset(good);
    ASSERT_GT(frame, 0u);
    struct Damage {
        size_t at;
        uint8_t value;
    };
    for (Damage damage : {Damage{4, 12}, Damage{6, 0}, Damage{8, 0}, Damage{9, 0}, Damage{9, 9}}) {
        std::vector<uint8_t> file = good;
        file[frame + damage.at] = damage.value;
        QlnPicture picture;
        EXPECT_FALSE(DecodeJpeg(file.data(), file.size(), picture)) << "byte " << damage.at;
        EXPECT_FALSE(picture.pixels);
    }
}

// Whatever single byte is damaged, decoding ends with a result (checked under the sanitizers).
TEST(JpegReader, SurvivesEverySingleByteDamage)
{
    const std::vector<uint8_t> good = EncodeTestJpeg(GradientPicture(16, 16), 16, 16, {.quality = 50});
    for (size_t at = 0; at < good.size(); ++at)
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t(good[at] ^ 0x5A)}) {
            std::vector<uint8_t> file = good;
            file[at] = value;
            QlnPicture picture;
            if (DecodeJpeg(file.data(), file.size(), picture)) {
                EXPECT_GT(picture.width, 0);
                EXPECT_TRUE(picture.pixels);
            }
        }
}

TEST(JpegReader, RefusesPicturesAboveTheLimit)
{
    const std::vector<uint8_t> file = EncodeTestJpeg(GradientPicture(16, 16), 16, 16);
    QlnPicture picture;
    EXPECT_FALSE(DecodeJpeg(file.data(), file.size(), picture, 15));
    EXPECT_TRUE(DecodeJpeg(file.data(), file.size(), picture, 16));
}

// Found by fuzzing: 222 bytes whose frame header names 65496 x 65296 pixels in a file of several
// scans, for which libjpeg would set aside about 12 GB of coefficients once decoding starts.
constexpr uint8_t kHugeFrameInATinyFile[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
    0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06, 0x05, 0x08, 0x07, 0x07, 0x07, 0xf6, 0xf6, 0xf7,
    0xf5, 0xf3, 0xeb, 0xf2, 0xf3, 0x0b, 0x0b, 0x0c, 0x19, 0x12, 0x13, 0x0f, 0x14, 0x1d, 0x1a, 0xfe, 0xfe, 0xfe, 0xfe,
    0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0x30, 0x30, 0x30, 0x30, 0xbf, 0xa6, 0x00, 0x00, 0x20, 0x61, 0x00,
    0x00, 0x30, 0x30, 0x38, 0x33, 0x37, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x0c, 0x35, 0x33, 0x31, 0x39, 0x33,
    0x36, 0x33, 0x36, 0x38, 0x38, 0x36, 0x32, 0x34, 0x35, 0x38, 0x33, 0xff, 0xc0, 0x00, 0x11, 0x08, 0xff, 0xd8, 0xff,
    0x10, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0x01, 0x05, 0x01, 0x23, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0xf4, 0x59, 0x5a, 0x63,
    0x64, 0x65, 0x66, 0x31, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85,
    0x86, 0x87, 0x00, 0x00, 0x01, 0x00, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xda, 0x00, 0x08, 0x01,
    0x01, 0x00, 0x91, 0x00, 0x3f, 0x00, 0xe1, 0x74, 0xaf, 0x0c, 0x7d, 0xdf, 0xdd, 0xfe, 0x95, 0xbf, 0xff, 0x00, 0xfa,
    0xc7, 0xfd, 0x35, 0xfd, 0x2b, 0x73, 0x4a, 0xfe, 0x1a, 0xdf, 0xaf, 0xff, 0xd9,
};

TEST(JpegReader, RefusesAPictureAboveTheLimitFromItsHeaderAlone)
{
    QlnPicture picture;
    EXPECT_FALSE(DecodeJpeg(kHugeFrameInATinyFile, sizeof kHugeFrameInATinyFile, picture, 2048));
    EXPECT_FALSE(DecodeJpeg(kHugeFrameInATinyFile, sizeof kHugeFrameInATinyFile, picture));
    EXPECT_FALSE(picture.pixels);
}

} // namespace
