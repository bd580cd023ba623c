#include "render/jpeg_reader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

#include "render/picture_budget.h"

namespace {

// libjpeg's default error exit ends the process; ours keeps the library's message and jumps
// back to the decode call instead. The first warning (damaged data, the file ending early) is
// kept too: the picture still decodes, as far as the data goes.
struct ErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
};

// Hands the decoder the file one byte per refill, as the loader always has; past the end of the
// data it hands out an end-of-image marker, so a truncated file ends the picture early.
struct ByteSource {
    jpeg_source_mgr manager;
    const uint8_t* data;
    size_t size;
    size_t offset;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void ExitByJump(j_common_ptr cinfo)
{
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->message);
    std::longjmp(error->jump, 1);
}

// libjpeg hands over the first warning only (trace lines stay off); nothing is printed here.
void KeepWarning(j_common_ptr cinfo)
{
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (!error->warning[0])
        (*cinfo->err->format_message)(cinfo, error->warning);
}

ByteSource* SourceOf(j_decompress_ptr cinfo) { return reinterpret_cast<ByteSource*>(cinfo->src); }

void InitSource(j_decompress_ptr cinfo) { SourceOf(cinfo)->offset = 0; }

boolean FillOneByte(j_decompress_ptr cinfo)
{
    ByteSource* source = SourceOf(cinfo);
    if (source->offset < source->size) {
        source->manager.next_input_byte = source->data + source->offset++;
        source->manager.bytes_in_buffer = 1;
        return TRUE;
    }
    WARNMS(cinfo, JWRN_JPEG_EOF);
    source->manager.next_input_byte = kEndOfImage;
    source->manager.bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

// Skips what is still buffered first, then moves the offset on, never beyond the end of the data.
void SkipBytes(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    ByteSource* source = SourceOf(cinfo);
    size_t remaining = static_cast<size_t>(count);
    const size_t buffered = std::min(remaining, source->manager.bytes_in_buffer);
    source->manager.next_input_byte += buffered;
    source->manager.bytes_in_buffer -= buffered;
    remaining -= buffered;
    source->offset += std::min(remaining, source->size - source->offset);
}

void TermSource(j_decompress_ptr) {}

// Everything a decode touches lives here, outside the frame that calls setjmp, so that nothing
// it changes is lost when libjpeg jumps back and no C++ object is skipped by the jump.
struct DecodeState {
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    ByteSource source;
    int32_t maxSide;
    int32_t width;
    int32_t height;
    uint32_t* pixels;
    std::string refusal; // why a picture we do not take is refused
};

void InstallSource(DecodeState& state)
{
    jpeg_source_mgr& manager = state.source.manager;
    manager.next_input_byte = nullptr;
    manager.bytes_in_buffer = 0;
    manager.init_source = InitSource;
    manager.fill_input_buffer = FillOneByte;
    manager.skip_input_data = SkipBytes;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = TermSource;
    state.source.offset = 0;
    state.cinfo.src = &state.source.manager;
}

// CMYK samples come inverted, as Adobe writes them (255 = no ink): red = C x K / 255 and so on.
uint32_t FromInvertedCmyk(const JSAMPLE* samples)
{
    const uint32_t k = samples[3];
    return QlnOpaquePixel((samples[0] * k + 127) / 255, (samples[1] * k + 127) / 255, (samples[2] * k + 127) / 255);
}

uint32_t PixelFromSamples(const JSAMPLE* samples, int components)
{
    if (components == 1)
        return QlnOpaquePixel(samples[0], samples[0], samples[0]);
    if (components == 4)
        return FromInvertedCmyk(samples);
    return QlnOpaquePixel(samples[0], samples[1], samples[2]);
}

void ConvertRow(const JSAMPLE* row, int components, uint32_t* words, int32_t width)
{
    for (int32_t x = 0; x < width; ++x)
        words[x] = PixelFromSamples(row + x * components, components);
}

bool Refuse(DecodeState& state, std::string why)
{
    state.refusal = std::move(why);
    return false;
}

// RGB for colour pictures and grey for grey ones, as libjpeg gives them; CMYK and YCCK pictures
// are taken as CMYK (libjpeg converts YCCK) and made RGB here.
void ChooseOutput(j_decompress_ptr cinfo)
{
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
        cinfo->out_color_space = JCS_CMYK;
}

// The fewest bytes a file needs for the picture the header names. Huffman coding spends at least
// one bit on every block of a component in a scan, and every component's blocks cover the whole
// picture, so the component with the fewest blocks bounds it. Arithmetic coding gives no bound.
uint64_t LeastFileSize(const jpeg_decompress_struct& cinfo)
{
    if (cinfo.arith_code)
        return 0;
    uint64_t fewestBlocks = UINT64_MAX;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& component = cinfo.comp_info[i];
        fewestBlocks =
            std::min(fewestBlocks, uint64_t{component.width_in_blocks} * uint64_t{component.height_in_blocks});
    }
    return cinfo.num_components > 0 ? (fewestBlocks + 7) / 8 : 0;
}

// Runs libjpeg from creating the decompressor to the last row. Returns false when libjpeg gave up (it jumped
// back here) or the picture is not one we take; state.pixels is set once allocated either way.
bool RunDecoder(DecodeState& state)
{
    j_decompress_ptr cinfo = &state.cinfo;
    if (setjmp(state.error.jump))
        return false;
    jpeg_create_decompress(cinfo);
    InstallSource(state);
    jpeg_read_header(cinfo, TRUE);
    // Before starting: for a file of several scans libjpeg sets aside the whole picture's
    // coefficients then, so a small file naming a huge size would claim gigabytes.
    if (!QlnPictureFitsBudget(cinfo->image_width, cinfo->image_height, state.maxSide, state.source.size,
                              LeastFileSize(*cinfo), &state.refusal))
        return false;
    ChooseOutput(cinfo);
    jpeg_start_decompress(cinfo);
    const int components = cinfo->output_components;
    state.width = static_cast<int32_t>(cinfo->output_width);
    state.height = static_cast<int32_t>(cinfo->output_height);
    const int64_t count = int64_t{state.width} * state.height;
    if (components != 1 && components != 3 && components != 4)
        return Refuse(state, "unsupported JPEG colour space of " + std::to_string(components) + " components");
    JSAMPARRAY row =
        (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, cinfo->output_width * 4, 1);
    state.pixels = new (std::nothrow) uint32_t[count];
    if (!state.pixels)
        return Refuse(state, "out of memory");
    while (cinfo->output_scanline < cinfo->output_height) {
        const int64_t y = cinfo->output_scanline;
        jpeg_read_scanlines(cinfo, row, 1);
        ConvertRow(row[0], components, state.pixels + y * state.width, state.width);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

// libjpeg's own message, except for the commonest case, which gets the plain words of the others.
std::string ReasonFor(const DecodeState& state)
{
    if (!state.refusal.empty())
        return state.refusal;
    if (state.error.standard.msg_code == JERR_NO_SOI || state.error.standard.msg_code == JERR_INPUT_EMPTY)
        return "not a JPEG file";
    return std::string("corrupt or unsupported JPEG data (libjpeg: ") + state.error.message + ")";
}

} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, QlnPicture& out, int32_t maxSide, std::string* reason,
                std::string* warning)
{
    out = QlnPicture{};
    if (warning)
        warning->clear();
    if (!data || size == 0) {
        if (reason)
            *reason = "not a JPEG file";
        return false;
    }
    auto* state = new (std::nothrow) DecodeState{};
    if (!state) {
        if (reason)
            *reason = "out of memory";
        return false;
    }
    state->cinfo.err = jpeg_std_error(&state->error.standard);
    state->error.standard.error_exit = ExitByJump;
    state->error.standard.output_message = KeepWarning;
    state->source.data = data;
    state->source.size = data ? size : 0;
    state->maxSide = maxSide;
    const bool decoded = RunDecoder(*state);
    // Safe whether or not creation finished: a decompressor without memory is left alone.
    jpeg_destroy_decompress(&state->cinfo);
    if (decoded) {
        out.width = state->width;
        out.height = state->height;
        out.pixels.reset(state->pixels);
        if (warning && state->error.warning[0])
            *warning =
                std::string("damaged JPEG data, decoded as far as it goes (libjpeg: ") + state->error.warning + ")";
    } else {
        delete[] state->pixels;
        if (reason)
            *reason = ReasonFor(*state);
    }
    delete state;
    return decoded;
}
