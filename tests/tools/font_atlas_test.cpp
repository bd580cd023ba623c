// The glyph atlas: ink only inside the boxes the text writer reads, and glyphs that fit the pen's
// advance once stretched over the writer's 24 x 16 quad.
#include "show_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Box {
    char c;
    int left, top, width;
};

// The writer's glyph table: rows of characters with their row tops and widths in texels.
std::vector<Box> GlyphBoxes()
{
    struct Row {
        const char* characters;
        int top;
        std::vector<int> widths;
    };
    const std::vector<int> first = {20, 17, 18, 18, 16, 15, 19, 18, 11, 15};
    const std::vector<int> second = {19, 15, 21, 18, 19, 16, 20, 19, 17, 18};
    const std::vector<int> last = {18, 19, 24, 24, 20, 17};
    const Row rows[] = {{"abcdefghij", 0, first},   {"klmnopqrst", 24, second},
                        {"uvwxyz", 48, last},       {"0123456789", 72, std::vector<int>(10, 18)},
                        {"ABCDEFGHIJ", 128, first}, {"KLMNOPQRST", 152, second},
                        {"UVWXYZ", 176, last}};
    std::vector<Box> boxes;
    for (const Row& row : rows)
        for (size_t i = 0; row.characters[i]; ++i)
            boxes.push_back({row.characters[i], static_cast<int>(i) * 24, row.top, row.widths[i]});
    return boxes;
}

constexpr int kGlyphHeight = 22;
constexpr int kInk = 48;

bool Inside(const Box& b, int x, int y)
{
    return x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + kGlyphHeight;
}

class FontAtlas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadShowPicture("font.jpg", atlas_));
        ASSERT_EQ(atlas_.width, 256);
    }
    QlnPicture atlas_;
};

} // namespace

TEST_F(FontAtlas, EveryListedGlyphHasInkInItsBox)
{
    for (const Box& b : GlyphBoxes()) {
        int ink = 0;
        for (int y = b.top; y < b.top + kGlyphHeight; ++y)
            for (int x = b.left; x < b.left + b.width; ++x)
                ink = std::max(ink, Brightest(atlas_, x, y));
        EXPECT_GE(ink, 200) << "glyph " << b.c;
    }
}

TEST_F(FontAtlas, NoInkOutsideTheListedBoxes)
{
    const std::vector<Box> boxes = GlyphBoxes();
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            bool listed = false;
            for (const Box& b : boxes)
                listed = listed || Inside(b, x, y);
            if (!listed) {
                ASSERT_LT(Brightest(atlas_, x, y), kInk) << "stray ink at " << x << "," << y;
            }
        }
    }
}

TEST_F(FontAtlas, StretchedGlyphsStayWithinThePenAdvance)
{
    // The writer maps a box's width onto 24 units and advances width + 2: ink past that would run
    // into the next glyph, ink crowded to one side would space the text unevenly.
    for (const Box& b : GlyphBoxes()) {
        int first = b.width, last = -1;
        for (int y = b.top; y < b.top + kGlyphHeight; ++y)
            for (int x = 0; x < b.width; ++x)
                if (Brightest(atlas_, b.left + x, y) >= kInk) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LE(first, last) << b.c;
        const double scale = 24.0 / b.width;
        const double advance = std::min(b.width + 2.0, 24.0);
        const double left = first * scale;
        const double right = (last + 1) * scale;
        EXPECT_GE(left, 0.3) << b.c;
        EXPECT_LE(right, advance - 0.3) << b.c;
        EXPECT_NEAR(left, advance - right, 2.0 * scale) << b.c << " is centred in its advance";
    }
}
