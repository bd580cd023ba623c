#include "contact_sheet.h"

#include "font_atlas.h"
#include "font_face.h"
#include "jpeg_reader.h"
#include "paint.h"
#include "png_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>

namespace datagen {
namespace {

constexpr int kColumns = 6;
constexpr int kThumb = 200;
constexpr int kLabel = 22;
constexpr int kGap = 12;
constexpr int kTextStrip = 70;
const char* const kSampleLines[] = {"the quick brown fox jumps", "over the lazy dog 0123456789",
                                    "THE END  CODE AND DESIGN BY", "reach the sky  KEEP ON BOOZING"};

// Area-averaged reduction to the given size.
Image Downscale(const Image& source, int width, int height)
{
    Image out(width, height);
    const double sx = static_cast<double>(source.Width()) / width;
    const double sy = static_cast<double>(source.Height()) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            const int y0 = static_cast<int>(y * sy);
            const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            Rgb sum;
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i)
                    sum = sum + source.At(i, j);
            out.At(x, y) = sum * (1.0 / ((x1 - x0) * (y1 - y0)));
        }
    }
    return out;
}

void Blit(Image& target, const Image& source, int left, int top)
{
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            if (left + x < target.Width() && top + y < target.Height())
                target.At(left + x, top + y) = source.At(x, y);
}

} // namespace

bool MakeContactSheet(const std::vector<NamedPicture>& pictures, const Image* fontAtlas, Image& sheet)
{
    FontFace face;
    if (!face.Load(std::string(kFontDirectory) + "DejaVuSans.ttf"))
        return false;
    face.SetPixelSize(12);
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    const int lines = fontAtlas ? static_cast<int>(std::size(kSampleLines)) : 0;
    sheet = Image(kColumns * (kThumb + kGap) + kGap, rows * (kThumb + kLabel + kGap) + kGap + lines * kTextStrip);
    FillPixels(sheet, [](int, int) { return Rgb255(40, 40, 44); });
    Mask labels(sheet.Width(), sheet.Height());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Image& picture = *pictures[i].image;
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const int left = kGap + column * (kThumb + kGap);
        const int top = kGap + row * (kThumb + kLabel + kGap);
        const double scale = static_cast<double>(kThumb) / std::max(picture.Width(), picture.Height());
        const int w = static_cast<int>(picture.Width() * scale);
        const int h = static_cast<int>(picture.Height() * scale);
        Blit(sheet, Downscale(picture, w, h), left + (kThumb - w) / 2, top + (kThumb - h) / 2);
        face.DrawTextCentred(labels, pictures[i].name, left + kThumb * 0.5, top + kThumb + 16.0, 0.0);
    }
    CompositeMask(sheet, labels, Rgb255(230, 230, 230), 1.0);
    for (int line = 0; line < lines; ++line) {
        const Image text = RenderAtlasText(*fontAtlas, kSampleLines[line], 0.0, 2.0);
        Blit(sheet, text, kGap, rows * (kThumb + kLabel + kGap) + kGap + line * kTextStrip);
    }
    return true;
}

bool WriteContactSheet(const std::string& dataDirectory, const std::string& sheetPath)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory, error))
        if (entry.path().extension() == ".jpg")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::unique_ptr<Image>> images;
    std::vector<NamedPicture> pictures;
    const Image* atlas = nullptr;
    for (const std::string& name : names) {
        auto image = std::make_unique<Image>(1, 1);
        if (!ReadJpegFile(dataDirectory + "/" + name, *image)) {
            std::fprintf(stderr, "kelvara-datagen: cannot read back %s\n", name.c_str());
            return false;
        }
        if (name == "font.jpg")
            atlas = image.get();
        pictures.push_back({name, image.get()});
        images.push_back(std::move(image));
    }
    Image sheet(1, 1);
    if (!MakeContactSheet(pictures, atlas, sheet) || !WritePng(sheetPath, sheet)) {
        std::fprintf(stderr, "kelvara-datagen: cannot write %s\n", sheetPath.c_str());
        return false;
    }
    return true;
}

} // namespace datagen
