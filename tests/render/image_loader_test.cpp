#include "render/image_loader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/load_failure.h"
#include "render/image_test_fixture.h"
#include "render/png_writer.h"
#include "support/jpeg_reader_test_encoder.h"

namespace {

namespace fs = std::filesystem;

// A run-length TGA (type 10, 24 bits) of rgb pixels, top row first in rgb, bottom row first in
// the file as TGA stores it, in raw packets of up to 128 pixels.
std::vector<uint8_t> EncodeTga(const std::vector<uint8_t>& rgb, int width, int height)
{
    std::vector<uint8_t> file(18, 0);
    file[2] = 10;
    file[12] = uint8_t(width), file[13] = uint8_t(width >> 8);
    file[14] = uint8_t(height), file[15] = uint8_t(height >> 8);
    file[16] = 24;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; x += 128) {
            const int count = std::min(128, width - x);
            file.push_back(uint8_t(count - 1));
            for (int i = 0; i < count; ++i) {
                const uint8_t* p = &rgb[size_t((y * width + x + i) * 3)];
                file.insert(file.end(), {p[2], p[1], p[0]});
            }
        }
    return file;
}

// A JPEG whose frame header names width x height pixels over the scan of a small picture.
std::vector<uint8_t> JpegNamingSize(int width, int height)
{
    std::vector<uint8_t> file = EncodeTestJpeg(GradientPicture(16, 16), 16, 16);
    for (size_t i = 0; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            file[i + 5] = uint8_t(height >> 8), file[i + 6] = uint8_t(height);
            file[i + 7] = uint8_t(width >> 8), file[i + 8] = uint8_t(width);
            break;
        }
    return file;
}

// Runs each test in a directory of its own with a data/ folder, as the show runs beside its data.
class ImageLoaderTest : public OffscreenImageTest {
protected:
    void SetUp() override
    {
        OffscreenImageTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        directory_ = fs::temp_directory_path() / ("qln_image_loader_" + std::to_string(getpid()) + "_" + info->name());
        fs::create_directories(directory_ / "data");
        previous_ = fs::current_path();
        fs::current_path(directory_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }
    void Write(const char* path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(directory_ / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Draws the image one texel per pixel at the top-left corner of the target.
    void DrawOneToOne(const QlnImage& image)
    {
        ClearTo(QlnColor{0, 0, 0, 1});
        const float w = float(image.Width()), h = float(image.Height());
        image.DrawQuad(-0.5f, -0.5f, w - 0.5f, h - 0.5f, 0, 0, 1, 1, nullptr, 0);
        ReadFrame();
    }
    int LargestError(const std::vector<uint8_t>& rgb, int width, int height)
    {
        int largest = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb p = Pixel(x, y);
                const uint8_t* s = &rgb[size_t((y * width + x) * 3)];
                largest = std::max({largest, std::abs(p.r - s[0]), std::abs(p.g - s[1]), std::abs(p.b - s[2])});
            }
        return largest;
    }

    QlnImageLoader loader_;
    fs::path directory_, previous_;
};

TEST_F(ImageLoaderTest, LoadsJpegAndTgaPicturesOntoTheDevice)
{
    const int width = 40, height = 24;
    const std::vector<uint8_t> rgb = GradientPicture(width, height);
    Write("data/gradient.jpg", EncodeTestJpeg(rgb, width, height));
    Write("data/gradient.tga", EncodeTga(rgb, width, height));
    struct Case {
        const char* name;
        int tolerance;
    };
    for (Case c : {Case{"data\\gradient.jpg", 6}, Case{"data\\gradient.tga", 0}, Case{"data\\GRADIENT.TGA", 0}}) {
        SCOPED_TRACE(c.name);
        QlnImage* image = loader_.Load(c.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), width);
        EXPECT_EQ(image->Height(), height);
        DrawOneToOne(*image);
        EXPECT_LE(LargestError(rgb, width, height), c.tolerance);
    }
}

TEST_F(ImageLoaderTest, TwoSpellingsOfOneNameShareOneImageDecodedOnce)
{
    Write("data/x.jpg", EncodeTestJpeg(GradientPicture(8, 8), 8, 8));
    QlnImage* first = loader_.Load("data\\X.jpg");
    ASSERT_NE(first, nullptr);
    // With the file gone, only the cache can answer.
    fs::remove(directory_ / "data/x.jpg");
    EXPECT_EQ(loader_.Load("DATA\\x.JPG"), first);
    EXPECT_EQ(loader_.Load("data\\X.jpg"), first);
    EXPECT_EQ(loader_.Find("data\\x.jpg"), first);
    EXPECT_EQ(loader_.EntryCount(), 1);
    EXPECT_EQ(first->RefCount(), 1); // the loader's reference only
}

TEST_F(ImageLoaderTest, FailuresGiveNullAndCacheNothing)
{
    std::vector<uint8_t> corrupt = EncodeTestJpeg(GradientPicture(8, 8), 8, 8);
    corrupt.resize(40); // into the quantisation tables: no frame ever comes
    corrupt.push_back(0xFF), corrupt.push_back(0xC0), corrupt.push_back(0), corrupt.push_back(2);
    Write("data/corrupt.jpg", corrupt);
    Write("data/notjpeg.jpg", {'h', 'e', 'l', 'l', 'o'});
    Write("data/empty.jpg", {});
    Write("data/picture.png", EncodeTestJpeg(GradientPicture(8, 8), 8, 8));
    Write("data/picture.jpeg", EncodeTestJpeg(GradientPicture(8, 8), 8, 8));
    std::vector<uint8_t> uncompressed = EncodeTga(GradientPicture(8, 8), 8, 8);
    uncompressed[2] = 2;
    Write("data/uncompressed.tga", uncompressed);
    std::vector<uint8_t> truncated = EncodeTga(GradientPicture(8, 8), 8, 8);
    truncated.resize(truncated.size() - 1);
    Write("data/truncated.tga", truncated);
    for (const char* name :
         {"data\\missing.jpg", "data\\corrupt.jpg", "data\\notjpeg.jpg", "data\\empty.jpg", "data\\picture.png",
          "data\\picture.jpeg", "data\\picture", "data\\uncompressed.tga", "data\\truncated.tga", "C:\\data\\x.jpg"}) {
        EXPECT_EQ(loader_.Load(name), nullptr) << name;
        EXPECT_EQ(loader_.Find(name), nullptr) << name;
    }
    EXPECT_EQ(loader_.Load(nullptr), nullptr);
    EXPECT_EQ(loader_.EntryCount(), 0);

    // A failed decode leaves the reader able to load the next picture.
    Write("data/good.jpg", EncodeTestJpeg(GradientPicture(8, 8), 8, 8));
    EXPECT_NE(loader_.Load("data\\good.jpg"), nullptr);
}

// Each failed load leaves the file and the reason in the one load-failure record; a CMYK picture
// loads like any other.
TEST_F(ImageLoaderTest, FailuresRecordTheFileAndWhy)
{
    std::vector<uint8_t> rgba(4 * 4 * 4, 200);
    ASSERT_TRUE(QlnWritePng((directory_ / "data/photo.jpg").string().c_str(), rgba.data(), 4, 4));
    Write("data/notjpeg.jpg", {'h', 'e', 'l', 'l', 'o'});
    std::vector<uint8_t> uncompressed = EncodeTga(GradientPicture(8, 8), 8, 8);
    uncompressed[2] = 2;
    Write("data/uncompressed.tga", uncompressed);
    fs::create_directories(directory_ / "data/folder.jpg");
    Write("data/huge.jpg", JpegNamingSize(16000, 16000));
    std::vector<uint8_t> tooTall = EncodeTga(GradientPicture(8, 8), 8, 8);
    tooTall[14] = 0x01, tooTall[15] = 0x20; // 8193 rows
    Write("data/tall.tga", tooTall);
    struct Case {
        const char* name;
        const char* described;
    };
    const Case cases[] = {
        {"data\\photo.jpg", "data/photo.jpg: not a JPEG file"},
        {"data\\notjpeg.jpg", "data/notjpeg.jpg: not a JPEG file"},
        {"data\\missing.jpg", "data/missing.jpg: not found"},
        {"data\\folder.jpg", "data/folder.jpg: cannot be read"},
        {"data\\picture.png", "data/picture.png: not a picture the show reads (.jpg or .tga)"},
        {"data\\uncompressed.tga",
         "data/uncompressed.tga: unsupported TGA (type 2, 24 bits per pixel): only run-length 24-bit pictures are "
         "read"},
        {"data\\huge.jpg",
         "data/huge.jpg: the picture is 16000 x 16000 pixels, larger than the 4096 x 4096 pixels the readers take"},
        {"data\\tall.tga",
         "data/tall.tga: the picture is 8 x 8193 pixels, larger than the 4096 x 4096 pixels the readers take"},
    };
    for (const Case& c : cases) {
        QlnClearLoadFailure();
        EXPECT_EQ(loader_.Load(c.name), nullptr) << c.name;
        EXPECT_EQ(QlnLastLoadFailure().Describe(), c.described);
        EXPECT_EQ(QlnLastLoadFailure().notFound, std::string(c.name) == "data\\missing.jpg") << c.name;
    }

    std::vector<uint8_t> noInk(8 * 8 * 4, 255);
    TestJpegOptions cmyk;
    cmyk.cmyk = true;
    Write("data/cmyk.jpg", EncodeTestJpeg(noInk, 8, 8, cmyk));
    QlnImage* image = loader_.Load("data\\cmyk.jpg");
    ASSERT_NE(image, nullptr) << QlnLastLoadFailure().Describe();
    DrawOneToOne(*image);
    EXPECT_GE(Pixel(3, 3).g, 250);
}

// A picture cut short loads as far as it goes, with a warning naming the file; a sound one
// loads without a word.
TEST_F(ImageLoaderTest, CutPicturesLoadWithAWarningNamingTheFile)
{
    const std::vector<uint8_t> sound = EncodeTestJpeg(GradientPicture(64, 64), 64, 64);
    Write("data/sound.jpg", sound);
    Write("data/cut.jpg", std::vector<uint8_t>(sound.begin(), sound.begin() + long(sound.size() / 2)));
    testing::internal::CaptureStderr();
    EXPECT_NE(loader_.Load("data\\sound.jpg"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    QlnImage* cut = loader_.Load("data\\cut.jpg");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kelvara: warning: data/cut.jpg: damaged JPEG data, decoded as far as it goes (libjpeg: Premature end "
              "of JPEG file)\n");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Width(), 64);
}

TEST_F(ImageLoaderTest, EntriesAndUploadsRefuseNulls)
{
    QlnImage* image = new QlnImage;
    const uint32_t pixel = 0xFF102030u;
    EXPECT_FALSE(loader_.AddEntry(nullptr, image));
    EXPECT_FALSE(loader_.AddEntry("a", nullptr));
    EXPECT_FALSE(loader_.LoadPixels(nullptr, &pixel));
    EXPECT_FALSE(loader_.LoadPixels(image, nullptr));
    ASSERT_TRUE(image->Create(1, 1));
    EXPECT_TRUE(loader_.LoadPixels(image, &pixel));
    ASSERT_TRUE(loader_.AddEntry("Made\\In.Code", image));
    image->Release(); // the entry keeps it alive
    EXPECT_EQ(loader_.Find("made\\in.code"), image);
    EXPECT_EQ(loader_.Load("MADE\\IN.CODE"), nullptr); // an unknown extension is not looked up
}

} // namespace
