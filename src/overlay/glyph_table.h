// The bitmap font's glyph table: for every character code 0..254 where its glyph sits in
// "data\font.jpg" (a 256 x 256 grid of 24-texel cells, glyphs 22 texels high) and how wide
// its ink is. Codes without a glyph have width 0 and are not drawn.
#pragma once

#include <cstdint>

struct QlnGlyph {
    float u = 0;     // left texture coordinate
    float v = 0.5f;  // top texture coordinate
    float width = 0; // ink width in texels; 0 = no glyph
};

constexpr int32_t kGlyphCount = 255;         // codes 0..254
constexpr float kGlyphCellU = 24.0f / 256;   // one cell column in u
constexpr float kGlyphHeightV = 22.0f / 256; // a glyph's height in v

// Resets every code to (0, 0.5, 0), then fills the letters a-z, A-Z and the digits.
void FillGlyphTable();
// The glyph of a character; bytes outside 0..254 (code 255) answer the empty glyph.
const QlnGlyph& GlyphFor(unsigned char code);
