#include "overlay/font_text.h"

#include "overlay/glyph_table.h"
#include "show_data_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr QlnColor kBlack{0, 0, 0, 1};
constexpr QlnColor kWhite{1, 1, 1, 1};

// A glyph quad's rectangle on the target, in pixels.
struct ScreenBox {
    float left, right, top, bottom;
};

bool IsInk(const QlnRgba& p) { return p.r > 48 || p.g > 48 || p.b > 48; }

class FontTextTest : public ShowDataTest {
protected:
    void SetUp() override
    {
        ShowDataTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FontTextLoad(loader()));
        ClearTo(kBlack);
    }

    // Where a point of the text plane lands on the target for a text drawn at position: the
    // device's own projection for the text, the eye 32 units in front of the origin.
    QlnVector Project(float x, float y, const QlnVector& position)
    {
        device()->PushState();
        device()->SetProjection(0.01f, 256.0f, 4.0f, 0.65f);
        const QlnMatrix projection = device()->GetProjectionMatrix();
        device()->PopState();
        QlnMatrix view;
        LookAtRoll(view, {0, 0, -32}, {0, 0, 0}, 0, {0, 1, 0});
        const QlnVector eye = TransformPoint({x + position.x, y + position.y, position.z}, view);
        const float* m = projection.m;
        const float cx = eye.x * m[0] + eye.y * m[4] + eye.z * m[8] + m[12];
        const float cy = eye.x * m[1] + eye.y * m[5] + eye.z * m[9] + m[13];
        const float w = eye.x * m[3] + eye.y * m[7] + eye.z * m[11] + m[15];
        return {(cx / w + 1.0f) * 320.0f, (1.0f - cy / w) * 240.0f, 0};
    }

    ScreenBox QuadBox(float pen, const QlnVector& position)
    {
        const QlnVector a = Project(pen, 0, position), b = Project(pen - 24, 16, position);
        return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
    }

    // The quads of the drawn glyphs by the pen arithmetic, worked out here on its own: a glyph
    // advances by width + 2 - spacing, a space by 14 - spacing; centring starts at half the sum
    // in which each space counts 2 - spacing and 14 - spacing.
    std::vector<ScreenBox> ExpectedQuads(const std::string& text, const QlnVector& position, float spacing)
    {
        float length = 0;
        for (unsigned char c : text)
            length += c == ' ' ? 16 - 2 * spacing : GlyphFor(c).width + 2 - spacing;
        float pen = length / 2;
        std::vector<ScreenBox> boxes;
        for (unsigned char c : text) {
            if (GlyphFor(c).width > 0)
                boxes.push_back(QuadBox(pen, position));
            pen -= (c == ' ' ? 12 : GlyphFor(c).width) + 2 - spacing;
        }
        return boxes;
    }

    // Every ink pixel inside some quad (with a pixel of slack), and ink in the middle half of
    // every quad, where only its own glyph reaches.
    void ExpectInkWherePenSays(const std::string& text, const QlnVector& position)
    {
        const std::vector<ScreenBox> boxes = ExpectedQuads(text, position, 0);
        int strays = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                if (!IsInk(At(x, y)))
                    continue;
                const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const ScreenBox& b) {
                    return x + 0.5f >= b.left - 1 && x + 0.5f <= b.right + 1 && y + 0.5f >= b.top - 1
                        && y + 0.5f <= b.bottom + 1;
                });
                strays += inside ? 0 : 1;
            }
        EXPECT_EQ(strays, 0) << "ink outside every glyph quad";
        size_t glyph = 0;
        for (unsigned char c : text) {
            if (GlyphFor(c).width <= 0)
                continue;
            const ScreenBox& b = boxes[glyph++];
            const float quarter = (b.right - b.left) / 4;
            EXPECT_GT(InkIn(b.left + quarter, b.right - quarter, b.top, b.bottom), 0)
                << "no ink for '" << c << "' (glyph " << glyph << ")";
        }
    }

    int InkIn(float left, float right, float top, float bottom) const
    {
        int ink = 0;
        for (int y = static_cast<int>(std::ceil(top)); y < static_cast<int>(bottom); ++y)
            for (int x = static_cast<int>(std::ceil(left)); x < static_cast<int>(right); ++x)
                ink += IsInk(At(x, y)) ? 1 : 0;
        return ink;
    }

    std::vector<uint8_t> Render(const std::vector<std::pair<std::string, float>>& pieces, const QlnVector& at,
                                float spacing)
    {
        ClearTo(kBlack);
        for (const auto& [text, x] : pieces)
            DrawText(text.c_str(), {at.x + x, at.y, at.z}, kWhite, false, spacing);
        EXPECT_NO_FATAL_FAILURE(ReadFrame());
        return target().Frame();
    }
};

int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int differing = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 2) {
                ++differing;
                break;
            }
    return differing;
}

} // namespace

TEST(GlyphTable, HoldsTheAtlasCellsAndWidthsAndNothingElse)
{
    FillGlyphTable();
    struct Case {
        unsigned char code;
        float u, v, width;
    } cases[] = {
        {'a', 0, 0, 20},
        {'j', 9 * 0.09375f, 0, 15},
        {'k', 0, 0.09375f, 19},
        {'t', 9 * 0.09375f, 0.09375f, 18},
        {'w', 2 * 0.09375f, 0.1875f, 24},
        {'z', 5 * 0.09375f, 0.1875f, 17},
        {'0', 0, 0.28125f, 18},
        {'9', 9 * 0.09375f, 0.28125f, 18},
        {'A', 0, 0.5f, 20},
        {'I', 8 * 0.09375f, 0.5f, 11},
        {'M', 2 * 0.09375f, 0.59375f, 21},
        {'Z', 5 * 0.09375f, 0.6875f, 17},
        {' ', 0, 0.5f, 0},
        {'#', 0, 0.5f, 0},
        {0, 0, 0.5f, 0},
        {200, 0, 0.5f, 0},
        {254, 0, 0.5f, 0},
        {255, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        const QlnGlyph& glyph = GlyphFor(c.code);
        EXPECT_FLOAT_EQ(glyph.u, c.u) << int(c.code);
        EXPECT_FLOAT_EQ(glyph.v, c.v) << int(c.code);
        EXPECT_FLOAT_EQ(glyph.width, c.width) << int(c.code);
    }
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(GlyphFor(c).width, GlyphFor(c - 'a' + 'A').width) << c;
}

TEST(GlyphTable, AdvancesAndCentredStarts)
{
    FillGlyphTable();
    EXPECT_FLOAT_EQ(GlyphAdvance(' ', 0), 14);
    EXPECT_FLOAT_EQ(GlyphAdvance(' ', 3), 11);
    EXPECT_FLOAT_EQ(GlyphAdvance('#', 0), 2);
    EXPECT_FLOAT_EQ(GlyphAdvance('#', -1), 3);
    EXPECT_FLOAT_EQ(GlyphAdvance('a', 0), 22);
    EXPECT_FLOAT_EQ(GlyphAdvance('W', 2), 24);
    EXPECT_FLOAT_EQ(TextPenStart("a b", false, 0), 0);
    // a 22, space (0 + 2) + 14, b 19: the space counts 16, two more than it advances.
    EXPECT_FLOAT_EQ(TextPenStart("a b", true, 0), 28.5f);
    EXPECT_FLOAT_EQ(TextPenStart("a b", true, 1), 26.5f);
    EXPECT_FLOAT_EQ(TextPenStart("", true, 0), 0);
    EXPECT_FLOAT_EQ(TextPenStart(nullptr, true, 0), 0);
}

TEST_F(FontTextTest, AnEmptyTextDrawsNothingAndLeavesTheDeviceAsItWas)
{
    device()->SetProjection(1, 100, 1, 1);
    const QlnMatrix before = device()->GetProjectionMatrix();
    const QlnFrameStats stats = device()->FrameStats();
    const int32_t depth = device()->StateDepth();
    DrawText("", {0, 0, 0}, kWhite, true, 0);
    DrawText(nullptr, {0, 0, 0}, kWhite, false, 0);
    EXPECT_EQ(device()->FrameStats().drawCalls, stats.drawCalls);
    EXPECT_EQ(device()->FrameStats().vertices, stats.vertices);
    EXPECT_EQ(device()->StateDepth(), depth);
    EXPECT_EQ(std::memcmp(device()->GetProjectionMatrix().m, before.m, sizeof before.m), 0);
    ReadFrame();
    EXPECT_EQ(At(320, 245), (QlnRgba{0, 0, 0, 255}));
}

TEST_F(FontTextTest, DrawsOneFourCornerFanPerGlyphWithInkAndNoneForSpacesOrMissingGlyphs)
{
    const QlnFrameStats stats = device()->FrameStats();
    DrawText("a b#c", {0, 0, 100}, kWhite, true, 0);
    EXPECT_EQ(device()->FrameStats().drawCalls - stats.drawCalls, 3);
    EXPECT_EQ(device()->FrameStats().vertices - stats.vertices, 12);
}

// A text drawn whole equals its pieces drawn alone at the pen positions the advances give.
TEST_F(FontTextTest, SpacesMissingGlyphsAndSpacingMoveThePenByTheirAdvances)
{
    const QlnVector at{0, 0, 60};
    struct Case {
        const char* text;
        float spacing;
        std::vector<std::pair<std::string, float>> pieces;
    } cases[] = {
        {"a b", 0, {{"a", 0}, {"b", -(22 + 14)}}}, {"a b", 3, {{"a", 0}, {"b", -(19 + 11)}}},
        {"a#b", 0, {{"a", 0}, {"b", -(22 + 2)}}},  {"a#b", -2, {{"a", 0}, {"b", -(24 + 4)}}},
        {"mw", 5, {{"m", 0}, {"w", -(23 - 5)}}},   {"  x", 0, {{"x", -28}}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> whole = Render({{c.text, 0}}, at, c.spacing);
        const std::vector<uint8_t> pieces = Render(c.pieces, at, c.spacing);
        EXPECT_EQ(DifferingPixels(whole, pieces), 0) << c.text << " spacing " << c.spacing;
    }
}

TEST_F(FontTextTest, CentredTextStartsHalfItsCountedLengthFromThePosition)
{
    const QlnVector at{-10, 5, 80};
    for (const char* text : {"get higher ", "smoke some pot", "THE END"}) {
        for (float spacing : {0.0f, -1.0f, 4.0f}) {
            ClearTo(kBlack);
            DrawText(text, at, kWhite, true, spacing);
            ReadFrame();
            const std::vector<uint8_t> centred = target().Frame();
            const float start = TextPenStart(text, true, spacing);
            const std::vector<uint8_t> shifted = Render({{text, start}}, at, spacing);
            EXPECT_EQ(DifferingPixels(centred, shifted), 0) << text << " spacing " << spacing;
        }
    }
}

TEST_F(FontTextTest, InkIsTheColourAddedToWhatIsThere)
{
    const QlnColor grey{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    ClearTo(grey);
    DrawText("MW", {0, 0, 40}, kWhite, true, 0);
    ReadFrame();
    const std::vector<uint8_t> white = target().Frame();
    ClearTo(grey);
    DrawText("MW", {0, 0, 40}, QlnColor{0, 0, 1, 1}, true, 0); // red only (b, g, r, a)
    ReadFrame();
    const std::vector<uint8_t>& red = target().Frame();
    int inked = 0;
    for (size_t i = 0; i < red.size(); i += 4) {
        EXPECT_NEAR(red[i + 1], 50, 1);
        EXPECT_NEAR(red[i + 2], 50, 1);
        EXPECT_NEAR(red[i], white[i], 1); // red follows the white text's ink
        inked += red[i] > 150 ? 1 : 0;
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(inked, 100);
}

TEST_F(FontTextTest, GlyphsReadUprightAndUnmirrored)
{
    const QlnVector at{0, -8, 0};
    DrawText("L", at, kWhite, true, 0);
    ReadFrame();
    Keep("font_text_L.png");
    const ScreenBox box = ExpectedQuads("L", at, 0)[0];
    const float midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    EXPECT_GT(InkIn(box.left, midX, box.top, midY), 0) << "the stem's top, left";
    EXPECT_GT(InkIn(midX, box.right, midY, box.bottom), 0) << "the foot, bottom right";
    EXPECT_EQ(InkIn(midX + 2, box.right, box.top, midY - 2), 0) << "nothing top right";
}

TEST_F(FontTextTest, TheQuickBrownFoxLandsWhereThePenArithmeticPutsEachGlyph)
{
    const std::string text = "the quick brown fox 0123456789 THE END";
    const QlnVector at{0, 0, 100};
    DrawText(text.c_str(), at, kWhite, true, 0);
    ReadFrame();
    Keep("font_text_fox.png");
    ExpectInkWherePenSays(text, at);
}

TEST_F(FontTextTest, EveryGlyphOfTheAtlasLandsInItsQuad)
{
    const char* lines[] = {"abcdefghijklm", "nopqrstuvwxyz", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "0123456789"};
    for (int i = 0; i < 5; ++i) {
        const QlnVector at{0, -50.0f + 20.0f * i, 10};
        DrawText(lines[i], at, kWhite, true, 0);
    }
    ReadFrame();
    Keep("font_text_glyphs.png");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(lines[i]);
        const QlnVector at{0, -50.0f + 20.0f * i, 10};
        const std::vector<ScreenBox> boxes = ExpectedQuads(lines[i], at, 0);
        size_t glyph = 0;
        for (const char* c = lines[i]; *c != 0; ++c, ++glyph) {
            const ScreenBox& b = boxes[glyph];
            const float quarter = (b.right - b.left) / 4;
            EXPECT_GT(InkIn(b.left + quarter, b.right - quarter, b.top, b.bottom), 0) << *c;
        }
    }
}
