#include "app/show_fixture.h"

#include "app/module_table.h"
#include "app/program.h"
#include "engine/random.h"
#include "overlay/overlay_toolkit.h"
#include "parts/logo.h"
#include "render/device.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unistd.h>
#include <vector>

namespace showtest {
namespace {

constexpr int kPictureSize = 64;

// rows(y) gives the colour of picture row y.
template <typename RowColour>
void WriteJpeg(const std::string& path, RowColour rows)
{
    std::vector<uint8_t> rgb(kPictureSize * kPictureSize * 3);
    for (int y = 0; y < kPictureSize; ++y) {
        const Rgb colour = rows(y);
        for (int x = 0; x < kPictureSize; ++x) {
            uint8_t* p = &rgb[(y * kPictureSize + x) * 3];
            p[0] = static_cast<uint8_t>(colour.r);
            p[1] = static_cast<uint8_t>(colour.g);
            p[2] = static_cast<uint8_t>(colour.b);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = cinfo.image_height = kPictureSize;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[cinfo.next_scanline * kPictureSize * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

template <int Slot>
bool StubLoad(QlnImageLoader&)
{
    ++Counts().loads[Slot];
    return true;
}

template <int Slot>
void StubReset()
{
    ++Counts().resets[Slot];
}

template <int Slot>
bool StubRender(float)
{
    ++Counts().renders[Slot];
    const float grey = StubGrey(Slot) / 255.0f;
    const QlnColor colour{grey, grey, grey, 1};
    QlnDevice::Current()->Clear(kClearTarget | kClearDepth, &colour);
    return true;
}

template <int Slot>
constexpr EffectModule Stub(const char* name)
{
    return {name, Slot, StubLoad<Slot>, StubReset<Slot>, StubRender<Slot>};
}

} // namespace

StubCounts& Counts()
{
    static StubCounts counts;
    return counts;
}

uint8_t StubGrey(int slot) { return static_cast<uint8_t>(10 + 10 * slot); }

void EnterTestShowDirectory()
{
    static const std::string directory = [] {
        const std::string dir = testing::TempDir() + "kelvara-show-" + std::to_string(getpid());
        std::filesystem::create_directories(dir + "/data");
        WriteJpeg(dir + "/data/loading.jpg", [](int) { return Rgb{kLoadingGrey, kLoadingGrey, kLoadingGrey}; });
        WriteJpeg(dir + "/data/fx_white.jpg", [](int) { return Rgb{255, 255, 255}; });
        // The scan lines sample the top rows, the fade band the rows from half-way down.
        WriteJpeg(dir + "/data/fx_line.jpg", [](int y) { return y < 8 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
        WriteJpeg(dir + "/data/logo.jpg", [](int) { return Rgb{kLogoRed, kLogoGreen, kLogoBlue}; });
        return dir;
    }();
    ASSERT_EQ(chdir(directory.c_str()), 0);
}

std::span<const EffectModule> TestModules()
{
    static const EffectModule modules[] = {
        // The overlay's pictures only: the font and the star flare come from the built data.
        {"overlay", -1, OverlayPicturesLoad, OverlayReset, nullptr},
        Stub<2>("distort"),
        Stub<8>("twister"),
        Stub<5>("lightball"),
        Stub<10>("octopussy"),
        Stub<0>("credits"),
        Stub<9>("metaball"),
        Stub<3>("logo_1"),
        Stub<7>("picture1"),
        Stub<6>("picture2"),
        Stub<4>("scene"),
        Stub<1>("blob"),
        Stub<12>("end"),
        {"logo", 13, LogoLoad, LogoReset, LogoRender},
        Stub<11>("cube"),
    };
    return modules;
}

namespace {

// Puts the working directory back when a run is over: the other tests of the binary expect
// their own.
class WorkingDirectoryGuard {
public:
    WorkingDirectoryGuard() : saved_(std::filesystem::current_path()) {}
    ~WorkingDirectoryGuard() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

int RunHere(const CaptureOptions& options, FrameSink* sink, std::span<const EffectModule> modules)
{
    Counts() = {};
    QlnRandom::Shared().Seed(1);
    CaptureHost host(options, sink);
    return RunProgram(host, modules, "app_tests");
}

} // namespace

int RunInTestDirectory(ShowHost& host, std::span<const EffectModule> modules)
{
    const WorkingDirectoryGuard guard;
    EnterTestShowDirectory();
    Counts() = {};
    QlnRandom::Shared().Seed(1);
    return RunProgram(host, modules, "app_tests");
}

int RunCapture(const CaptureOptions& options, FrameSink* sink, std::span<const EffectModule> modules)
{
    const WorkingDirectoryGuard guard;
    EnterTestShowDirectory();
    return RunHere(options, sink, modules);
}

namespace {

bool EnterBuiltShowDirectory()
{
    const char* dir = std::getenv("KELVARA_SHOW_DIR");
    return dir != nullptr && chdir(dir) == 0 && std::filesystem::exists("data/loading.jpg");
}

} // namespace

int RunBuiltShow(const CaptureOptions& options, FrameSink* sink)
{
    const WorkingDirectoryGuard guard;
    return EnterBuiltShowDirectory() ? RunHere(options, sink, ShowModules()) : -1;
}

FramePixels::FramePixels(const QlnDevice& device)
    : width_(device.FrameWidth()), rgba_(static_cast<size_t>(device.FrameWidth()) * device.FrameHeight() * 4)
{
    device.ReadFrame(rgba_.data(), static_cast<int64_t>(rgba_.size()));
}

Rgb FramePixels::At(int x, int y) const
{
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2]};
}

Rgb PixelAt(const QlnDevice& device, int x, int y) { return FramePixels(device).At(x, y); }

} // namespace showtest
