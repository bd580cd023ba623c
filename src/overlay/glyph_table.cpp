#include "overlay/glyph_table.h"

#include "overlay/overlay_state.h"

namespace {

// One row of the atlas: its characters from column 0 on, the row's top texel and their widths.
struct GlyphRow {
    const char* characters;
    int top;
    float widths[10];
};

// Lower and upper case share their widths; the upper-case rows sit 128 texels lower.
constexpr GlyphRow kRows[] = {
    {"abcdefghij", 0, {20, 17, 18, 18, 16, 15, 19, 18, 11, 15}},
    {"klmnopqrst", 24, {19, 15, 21, 18, 19, 16, 20, 19, 17, 18}},
    {"uvwxyz", 48, {18, 19, 24, 24, 20, 17}},
    {"0123456789", 72, {18, 18, 18, 18, 18, 18, 18, 18, 18, 18}},
    {"ABCDEFGHIJ", 128, {20, 17, 18, 18, 16, 15, 19, 18, 11, 15}},
    {"KLMNOPQRST", 152, {19, 15, 21, 18, 19, 16, 20, 19, 17, 18}},
    {"UVWXYZ", 176, {18, 19, 24, 24, 20, 17}},
};

const QlnGlyph kNoGlyph{};

} // namespace

void FillGlyphTable()
{
    QlnGlyph* glyphs = Overlay().glyphs;
    for (int code = 0; code < kGlyphCount; ++code)
        glyphs[code] = QlnGlyph{};
    for (const GlyphRow& row : kRows) {
        for (int column = 0; row.characters[column] != 0; ++column) {
            QlnGlyph& glyph = glyphs[static_cast<unsigned char>(row.characters[column])];
            glyph.u = static_cast<float>(column) * kGlyphCellU;
            glyph.v = static_cast<float>(row.top) / 256.0f;
            glyph.width = row.widths[column];
        }
    }
}

const QlnGlyph& GlyphFor(unsigned char code) { return code < kGlyphCount ? Overlay().glyphs[code] : kNoGlyph; }
