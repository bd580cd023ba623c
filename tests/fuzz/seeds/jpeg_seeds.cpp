// JPEG seeds written by libjpeg's own encoder in the modes files out in the world use: baseline
// and progressive, Huffman and arithmetic coding, restart intervals, the common subsamplings,
// grey, YCCK and plain CMYK, with the markers cameras and editors add.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <jpeglib.h>

#include "seeds/seed.h"

namespace {

struct Mode {
    const char* name;
    int width = 24;
    int height = 16;
    J_COLOR_SPACE input = JCS_RGB;
    J_COLOR_SPACE stored = JCS_UNKNOWN; // JCS_UNKNOWN: the encoder's default for the input
    int hSampling = 2;                  // of the first component; the others stay at 1
    int vSampling = 2;
    bool progressive = false;
    bool arithmetic = false;
    bool optimise = false;
    int restartRows = 0;
    int restartBlocks = 0;
    int quality = 75;
    bool markers = false;
    bool jfif = true;
};

int ComponentsOf(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_GRAYSCALE: return 1;
    case JCS_CMYK:
    case JCS_YCCK: return 4;
    default: return 3;
    }
}

// A smooth gradient with a sharp edge and some texture, so every coefficient band has work.
unsigned char Sample(int x, int y, int c)
{
    const int edge = x > y ? 90 : 0;
    return static_cast<unsigned char>((x * 9 + y * 5 + c * 60 + edge + ((x * y * 7 + c) % 13) * 3) & 0xFF);
}

void WriteMarkers(jpeg_compress_struct& cinfo)
{
    static const char kComment[] = "made by fuzz_seeds";
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(kComment), sizeof kComment - 1);
    static const JOCTET kExif[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0};
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, kExif, sizeof kExif);
    JOCTET profile[200];
    for (size_t i = 0; i < sizeof profile; ++i)
        profile[i] = static_cast<JOCTET>(i * 3);
    jpeg_write_icc_profile(&cinfo, profile, sizeof profile);
}

void Configure(jpeg_compress_struct& cinfo, const Mode& mode)
{
    cinfo.image_width = static_cast<JDIMENSION>(mode.width);
    cinfo.image_height = static_cast<JDIMENSION>(mode.height);
    cinfo.input_components = ComponentsOf(mode.input);
    cinfo.in_color_space = mode.input;
    jpeg_set_defaults(&cinfo);
    if (mode.stored != JCS_UNKNOWN)
        jpeg_set_colorspace(&cinfo, mode.stored);
    jpeg_set_quality(&cinfo, mode.quality, TRUE);
    if (cinfo.num_components > 1) {
        cinfo.comp_info[0].h_samp_factor = mode.hSampling;
        cinfo.comp_info[0].v_samp_factor = mode.vSampling;
    }
    if (mode.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = mode.arithmetic ? TRUE : FALSE;
    cinfo.optimize_coding = mode.optimise ? TRUE : FALSE;
    cinfo.restart_in_rows = mode.restartRows;
    cinfo.restart_interval = static_cast<unsigned int>(mode.restartBlocks);
    cinfo.write_JFIF_header = mode.jfif ? TRUE : FALSE;
}

std::vector<uint8_t> Encode(const Mode& mode)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    Configure(cinfo, mode);
    jpeg_start_compress(&cinfo, TRUE);
    if (mode.markers)
        WriteMarkers(cinfo);
    const int components = cinfo.input_components;
    std::vector<unsigned char> row(static_cast<size_t>(mode.width * components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < mode.width; ++x)
            for (int c = 0; c < components; ++c)
                row[static_cast<size_t>(x * components + c)] = Sample(x, y, c);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> bytes(out, out + outSize);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

std::vector<Mode> Modes()
{
    std::vector<Mode> modes;
    auto add = [&modes](const char* name) -> Mode& {
        modes.push_back(Mode{});
        modes.back().name = name;
        return modes.back();
    };
    add("baseline_420");
    add("baseline_422").vSampling = 1;
    Mode& full = add("baseline_444");
    full.hSampling = full.vSampling = 1;
    add("baseline_440").hSampling = 1;
    Mode& quarter = add("baseline_411");
    quarter.hSampling = 4;
    quarter.vSampling = 1;
    Mode& odd = add("baseline_odd_size");
    odd.width = 17;
    odd.height = 11;
    Mode& tiny = add("baseline_1x1");
    tiny.width = tiny.height = 1;
    add("optimised").optimise = true;
    add("quality_5").quality = 5;
    add("quality_100").quality = 100;
    add("progressive_420").progressive = true;
    Mode& progressive444 = add("progressive_444");
    progressive444.progressive = true;
    progressive444.hSampling = progressive444.vSampling = 1;
    add("arithmetic_420").arithmetic = true;
    Mode& arithmeticProgressive = add("arithmetic_progressive");
    arithmeticProgressive.arithmetic = arithmeticProgressive.progressive = true;
    Mode& restartBlocks = add("restart_every_block");
    restartBlocks.restartBlocks = 1;
    restartBlocks.width = 48;
    restartBlocks.height = 32;
    Mode& restartRows = add("restart_every_row");
    restartRows.restartRows = 1;
    restartRows.width = 40;
    restartRows.height = 40;
    Mode& restartProgressive = add("restart_progressive");
    restartProgressive.restartBlocks = 2;
    restartProgressive.progressive = true;
    Mode& restartArithmetic = add("restart_arithmetic");
    restartArithmetic.restartBlocks = 3;
    restartArithmetic.arithmetic = true;
    add("grey").input = JCS_GRAYSCALE;
    Mode& greyProgressive = add("grey_progressive");
    greyProgressive.input = JCS_GRAYSCALE;
    greyProgressive.progressive = true;
    Mode& greyArithmetic = add("grey_arithmetic_restart");
    greyArithmetic.input = JCS_GRAYSCALE;
    greyArithmetic.arithmetic = true;
    greyArithmetic.restartBlocks = 1;
    Mode& rgb = add("stored_rgb");
    rgb.stored = JCS_RGB;
    rgb.hSampling = rgb.vSampling = 1;
    add("ycck").input = JCS_CMYK;
    Mode& cmyk = add("cmyk");
    cmyk.input = JCS_CMYK;
    cmyk.stored = JCS_CMYK;
    cmyk.hSampling = cmyk.vSampling = 1;
    Mode& cmykProgressive = add("ycck_progressive");
    cmykProgressive.input = JCS_CMYK;
    cmykProgressive.progressive = true;
    Mode& markers = add("markers_no_jfif");
    markers.markers = true;
    markers.jfif = false;
    Mode& markersProgressive = add("markers_progressive");
    markersProgressive.markers = true;
    markersProgressive.progressive = true;
    Mode& wide = add("wide_grey");
    wide.input = JCS_GRAYSCALE;
    wide.width = 200;
    wide.height = 3;
    return modes;
}

} // namespace

Seeds JpegSeeds()
{
    Seeds seeds;
    for (const Mode& mode : Modes())
        seeds.push_back({std::string(mode.name) + ".jpg", Encode(mode)});
    // The same picture cut short, as a partly downloaded file is.
    const std::vector<uint8_t> whole = seeds.front().bytes;
    seeds.push_back({"truncated.jpg", std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)});
    Mode progressive;
    progressive.progressive = true;
    const std::vector<uint8_t> scans = Encode(progressive);
    seeds.push_back(
        {"truncated_progressive.jpg", std::vector<uint8_t>(scans.begin(), scans.begin() + scans.size() * 2 / 3)});
    // Frame headers naming 16000 x 16000 pixels over the small picture's scans, the shape of a
    // file that would claim gigabytes, and one with bytes between two markers.
    for (const auto& [name, file] :
         {std::pair{"huge_frame.jpg", whole}, std::pair{"huge_frame_progressive.jpg", scans}}) {
        std::vector<uint8_t> huge = file;
        for (size_t i = 0; i + 8 < huge.size(); ++i)
            if (huge[i] == 0xFF && (huge[i + 1] == 0xC0 || huge[i + 1] == 0xC2)) {
                huge[i + 5] = 16000 >> 8, huge[i + 6] = 16000 & 0xFF, huge[i + 7] = 16000 >> 8,
                         huge[i + 8] = 16000 & 0xFF;
                break;
            }
        seeds.push_back({name, huge});
    }
    std::vector<uint8_t> extraneous = whole;
    extraneous.insert(extraneous.begin() + 2, {0x12, 0x34});
    seeds.push_back({"extraneous_bytes.jpg", extraneous});
    return seeds;
}
