#include "platform/tokenizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A tokenizer over a text that stays alive with it.
struct Tokenized {
    explicit Tokenized(std::string content) : text(std::move(content))
    {
        EXPECT_TRUE(tokenizer.SetText(text.data(), static_cast<int32_t>(text.size())));
    }
    // Every line ReadLine returns, in order.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        char buffer[kQlnTextBufferSize];
        while (tokenizer.ReadLine(buffer))
            lines.emplace_back(buffer);
        return lines;
    }
    std::string text;
    QlnTokenizer tokenizer;
};

using Lines = std::vector<std::string>;

TEST(Tokenizer, CrLfEndsOneLineAndTheUnterminatedLastLineIsNeverReturned)
{
    Tokenized t(std::string("A B\r\nC"));
    ASSERT_TRUE(t.tokenizer.ReadLine());
    EXPECT_STREQ(t.tokenizer.Line(), "A B");
    ASSERT_EQ(t.tokenizer.TokenCount(), 2);
    EXPECT_STREQ(t.tokenizer.Token(0), "A");
    EXPECT_STREQ(t.tokenizer.Token(1), "B");
    const int32_t before = t.tokenizer.Position();
    EXPECT_FALSE(t.tokenizer.ReadLine());
    EXPECT_EQ(t.tokenizer.Position(), before);
    EXPECT_EQ(t.tokenizer.TokenCount(), 0);
}

TEST(Tokenizer, LineEndsTable)
{
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},       // LF LF: two ends, an empty line between
        {"a\r\rb\r", {"a", "", "b"}},       // CR CR likewise
        {"a\r\n\r\nb\r\n", {"a", "", "b"}}, // CR LF CR LF likewise
        {"a\n\r\nb\n", {"a", "", "b"}},
        {"a\n\r\rb\n", {"a", "", "", "b"}}, // LF CR is two ends, not one
        {"a\r\n\nb\r\n", {"a", "", "b"}},   // mixed ends in one file
        {"a\n\n\n\nb\n", {"a", "", "", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {std::string("a\0\nb\n", 5), {"a", "", "b"}}, // a zero byte is an end of its own
        {std::string("a\0b\0", 4), {"a", "b"}},       // a zero byte ends a line too
        {"\n", {""}},
        {"no end", {}},
    };
    for (const Case& c : cases) {
        Tokenized t(c.text);
        EXPECT_EQ(t.Lines(), c.lines) << "text of " << c.text.size() << " bytes";
    }
}

// One text saved with each of the three line-end conventions reads as the same lines.
TEST(Tokenizer, LfCrLfAndCrFilesGiveTheSameLines)
{
    const Lines lines = {"LWSC", "1", "", "LoadObject a.lwo", "ParentObject 0", "", "", "ShowCamera", ""};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string text;
        for (const std::string& line : lines)
            text += line + end;
        Tokenized t(text);
        EXPECT_EQ(t.Lines(), lines) << "line end of " << std::strlen(end) << " bytes";
    }
}

TEST(Tokenizer, BlanksSeparateTokensAndLeaveNoEmptyOnes)
{
    Tokenized t("  \tLightColor\t 255  128 \t\n");
    ASSERT_TRUE(t.tokenizer.ReadLine());
    ASSERT_EQ(t.tokenizer.TokenCount(), 3);
    EXPECT_STREQ(t.tokenizer.Token(0), "LightColor");
    EXPECT_STREQ(t.tokenizer.Token(2), "128");
}

TEST(Tokenizer, SetTextRefusesNullOrEmptyAndSetPositionClamps)
{
    QlnTokenizer tokenizer;
    EXPECT_FALSE(tokenizer.SetText(nullptr, 4));
    EXPECT_FALSE(tokenizer.SetText("x", 0));
    EXPECT_FALSE(tokenizer.ReadLine());

    const char text[] = "one\ntwo\n";
    ASSERT_TRUE(tokenizer.SetText(text, 8));
    EXPECT_TRUE(tokenizer.SetPosition(4));
    ASSERT_TRUE(tokenizer.ReadLine());
    EXPECT_STREQ(tokenizer.Line(), "two");
    EXPECT_FALSE(tokenizer.SetPosition(8));
    EXPECT_EQ(tokenizer.Position(), 8);
    EXPECT_FALSE(tokenizer.SetPosition(-1));
    EXPECT_EQ(tokenizer.Position(), 8);
}

TEST(Tokenizer, FindKeywordGivesTheHighestListWordOnTheLine)
{
    Tokenized t("LightColor 255 255 255\nLight Other LIGHTCOLOR\nnothing here\n\r\r");
    ASSERT_TRUE(t.tokenizer.ReadLine());
    EXPECT_EQ(t.tokenizer.FindKeyword("Light LightColor"), 1);
    EXPECT_EQ(t.tokenizer.FindKeyword("LightColor Light"), 0);
    EXPECT_EQ(t.tokenizer.FindKeyword(" \t255  Light "), 0); // any token, not just the first
    EXPECT_EQ(t.tokenizer.FindKeyword(nullptr), -1);
    ASSERT_TRUE(t.tokenizer.ReadLine());
    EXPECT_EQ(t.tokenizer.FindKeyword("lightcolor light x"), 1);
    EXPECT_EQ(t.tokenizer.FindKeyword("Lig Colour"), -1);
    ASSERT_TRUE(t.tokenizer.ReadLine());
    EXPECT_EQ(t.tokenizer.FindKeyword("Light"), -1);
    ASSERT_TRUE(t.tokenizer.ReadLine()); // "" between the two CRs: an empty line
    EXPECT_EQ(t.tokenizer.TokenCount(), 0);
    EXPECT_EQ(t.tokenizer.FindKeyword("Light"), -1);
}

TEST(Tokenizer, NextTokenConvertsByKindAndStepBackRereads)
{
    Tokenized t("Key -12 2.5 name 7x junk 99999999999 1e40\n");
    ASSERT_TRUE(t.tokenizer.ReadLine());
    EXPECT_FALSE(t.tokenizer.StepBack()); // nothing handed out yet

    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenString, nullptr)); // pass over the keyword
    int32_t number = 0;
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenInt, &number));
    EXPECT_EQ(number, -12);
    float value = 0;
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenFloat, &value));
    EXPECT_EQ(value, 2.5f);
    EXPECT_TRUE(t.tokenizer.StepBack());
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenInt, &number));
    EXPECT_EQ(number, 2); // the same token read as an int
    char text[kQlnTextBufferSize];
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenString, text));
    EXPECT_STREQ(text, "name");
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenInt, &number));
    EXPECT_EQ(number, 7); // as atoi reads it
    number = 5;
    EXPECT_TRUE(t.tokenizer.NextToken(3, &number)); // an unknown kind converts nothing
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenInt, &number));
    EXPECT_EQ(number, INT32_MAX); // out of range: clamped, not undefined
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenFloat, &value));
    EXPECT_TRUE(std::isinf(value));

    // The last token is gone: false, output untouched, cursor stays at the end.
    number = 42;
    EXPECT_FALSE(t.tokenizer.NextToken(kQlnTokenInt, &number));
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(t.tokenizer.StepBack());
    EXPECT_TRUE(t.tokenizer.NextToken(kQlnTokenString, nullptr));
    EXPECT_FALSE(t.tokenizer.NextToken(kQlnTokenString, nullptr));
}

TEST(Tokenizer, LongLinesAndTokensAreCutToTheBuffer)
{
    const std::string word(2000, 'w');
    Tokenized t(word + " " + word + "\n");
    char line[kQlnTextBufferSize];
    std::memset(line, 'x', sizeof line);
    ASSERT_TRUE(t.tokenizer.ReadLine(line));
    EXPECT_EQ(std::strlen(line), kQlnTextBufferSize - 1);
    EXPECT_EQ(std::strlen(t.tokenizer.Line()), 4001u); // the tokenizer's own copy is whole
    EXPECT_EQ(std::strlen(t.tokenizer.Token(1)), 2000u);

    char token[kQlnTextBufferSize];
    ASSERT_TRUE(t.tokenizer.NextToken(kQlnTokenString, token));
    EXPECT_EQ(std::strlen(token), kQlnTextBufferSize - 1);
    char small[8];
    ASSERT_TRUE(t.tokenizer.NextToken(kQlnTokenString, small, sizeof small));
    EXPECT_STREQ(small, "wwwwwww");
}

} // namespace
