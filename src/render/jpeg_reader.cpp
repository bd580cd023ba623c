#include "render/jpeg_reader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <utility>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg's default error exit ends the process; ours jumps back to the decode call instead.
struct ErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf jump;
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
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings and trace lines are not printed anywhere.
void DiscardMessage(j_common_ptr) {}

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
    int64_t maxPixels;
    int32_t width;
    int32_t height;
    uint32_t* pixels;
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

uint32_t PixelFromSamples(const JSAMPLE* samples, int components)
{
    if (components == 1)
        return QlnOpaquePixel(samples[0], samples[0], samples[0]);
    return QlnOpaquePixel(samples[0], samples[1], samples[2]);
}

void ConvertRow(const JSAMPLE* row, int components, uint32_t* words, int32_t width)
{
    for (int32_t x = 0; x < width; ++x)
        words[x] = PixelFromSamples(row + x * components, components);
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
    if (int64_t{cinfo->image_width} * cinfo->image_height > state.maxPixels)
        return false;
    jpeg_start_decompress(cinfo);
    const int components = cinfo->output_components;
    state.width = static_cast<int32_t>(cinfo->output_width);
    state.height = static_cast<int32_t>(cinfo->output_height);
    const int64_t count = int64_t{state.width} * state.height;
    if ((components != 1 && components != 3) || count == 0 || count > state.maxPixels)
        return false;
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 cinfo->output_width * 4, 1);
    state.pixels = new (std::nothrow) uint32_t[count];
    if (!state.pixels)
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        const int64_t y = cinfo->output_scanline;
        jpeg_read_scanlines(cinfo, row, 1);
        ConvertRow(row[0], components, state.pixels + y * state.width, state.width);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, QlnPicture& out, int64_t maxPixels)
{
    out = QlnPicture{};
    auto* state = new (std::nothrow) DecodeState{};
    if (!state)
        return false;
    state->cinfo.err = jpeg_std_error(&state->error.standard);
    state->error.standard.error_exit = ExitByJump;
    state->error.standard.output_message = DiscardMessage;
    state->source.data = data;
    state->source.size = data ? size : 0;
    state->maxPixels = maxPixels;
    const bool decoded = RunDecoder(*state);
    // Safe whether or not creation finished: a decompressor without memory is left alone.
    jpeg_destroy_decompress(&state->cinfo);
    if (decoded) {
        out.width = state->width;
        out.height = state->height;
        out.pixels.reset(state->pixels);
    } else {
        delete[] state->pixels;
    }
    delete state;
    return decoded;
}
