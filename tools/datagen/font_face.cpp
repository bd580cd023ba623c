#include "font_face.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datagen {

FontFace::~FontFace()
{
    if (face_)
        FT_Done_Face(face_);
    if (library_)
        FT_Done_FreeType(library_);
}

bool FontFace::Load(const std::string& path)
{
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return false;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    return true;
}

void FontFace::SetPixelSize(int pixels) { FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)); }

double FontFace::TextWidth(const std::string& text, double tracking) const
{
    double width = 0.0;
    for (unsigned char c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) != 0)
            continue;
        width += face_->glyph->advance.x / 64.0 + tracking;
    }
    return text.empty() ? 0.0 : width - tracking;
}

void FontFace::DrawText(Mask& mask, const std::string& text, double x, double baseline, double tracking) const
{
    double pen = x;
    for (unsigned char c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = static_cast<int>(std::floor(pen + 0.5)) + slot->bitmap_left;
        const int top = static_cast<int>(std::floor(baseline + 0.5)) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int px = left + static_cast<int>(col);
                const int py = top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= mask.Width() || py >= mask.Height())
                    continue;
                const double coverage = bitmap.buffer[row * bitmap.pitch + col] / 255.0;
                double& value = mask.At(px, py);
                value = std::fmin(1.0, value + coverage);
            }
        }
        pen += slot->advance.x / 64.0 + tracking;
    }
}

void FontFace::DrawTextCentred(Mask& mask, const std::string& text, double centreX, double baseline,
                               double tracking) const
{
    DrawText(mask, text, centreX - 0.5 * TextWidth(text, tracking), baseline, tracking);
}

FontFace::Glyph FontFace::RenderGlyph(char c) const
{
    Glyph glyph;
    if (FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.coverage = Mask(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col)
            glyph.coverage.At(static_cast<int>(col), static_cast<int>(row)) =
                bitmap.buffer[row * bitmap.pitch + col] / 255.0;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    return glyph;
}

double FontFace::Ascender() const { return face_->size->metrics.ascender / 64.0; }
double FontFace::Descender() const { return face_->size->metrics.descender / 64.0; }

} // namespace datagen
