#include "glyph_table.h"

#include <string>

namespace datagen {
namespace {

struct GlyphRow {
    const char* characters;
    int top;
    std::vector<int> widths;
};

std::vector<GlyphBox> BuildBoxes()
{
    const std::vector<int> firstTen = {20, 17, 18, 18, 16, 15, 19, 18, 11, 15};
    const std::vector<int> secondTen = {19, 15, 21, 18, 19, 16, 20, 19, 17, 18};
    const std::vector<int> lastSix = {18, 19, 24, 24, 20, 17};
    const std::vector<int> digits(10, 18);
    const GlyphRow rows[] = {
        {"abcdefghij", 0, firstTen}, {"klmnopqrst", 24, secondTen}, {"uvwxyz", 48, lastSix},
        {"0123456789", 72, digits},  {"ABCDEFGHIJ", 128, firstTen}, {"KLMNOPQRST", 152, secondTen},
        {"UVWXYZ", 176, lastSix},
    };
    std::vector<GlyphBox> boxes;
    for (const GlyphRow& row : rows) {
        const std::string characters = row.characters;
        for (size_t column = 0; column < characters.size(); ++column)
            boxes.push_back({characters[column], static_cast<int>(column) * kCellPitch, row.top, row.widths[column]});
    }
    return boxes;
}

} // namespace

const std::vector<GlyphBox>& GlyphBoxes()
{
    static const std::vector<GlyphBox> boxes = BuildBoxes();
    return boxes;
}

const GlyphBox* FindGlyph(char c)
{
    for (const GlyphBox& box : GlyphBoxes())
        if (box.character == c)
            return &box;
    return nullptr;
}

} // namespace datagen
