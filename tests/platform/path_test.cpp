/*
 * Splits DOS-style paths into drive, directory, name and extension, and joins such parts again.
 * Tables of cases go through SplitOf, which gathers the four output buffers into one comparable
 * Split, while the joining tests call QlnMakePath directly. Both functions write into buffers of
 * kQlnPathBufferSize characters, and the last test checks that overlong parts are cut to fit,
 * terminator included.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Split {
    std::string drive, dir, name, ext;
    bool operator==(const Split&) const = default;
};

// Used by the test library to print a mismatch; the bars keep empty parts visible, as in
// [|dir\||.hidden].
std::ostream& operator<<(std::ostream& out, const Split& s)
{
    return out << '[' << s.drive << '|' << s.dir << '|' << s.name << '|' << s.ext << ']';
}

Split SplitOf(const char* path)
{
    // QlnSplitPath is told no sizes, so each buffer needs the full kQlnPathBufferSize.
    char drive[kQlnPathBufferSize], dir[kQlnPathBufferSize], name[kQlnPathBufferSize], ext[kQlnPathBufferSize];
    QlnSplitPath(path, drive, dir, name, ext);
    return {drive, dir, name, ext};
}

TEST(Path, SplitTable)
{
    struct Case {
        const char* path;
        Split parts;
    };
    // The directory keeps its last separator and the extension its dot, so the parts joined in
    // order give the path back. Only the last dot after the last separator starts an extension.
    const Case cases[] = {
        {"data\\font.jpg", {"", "data\\", "font", ".jpg"}},
        {"C:\\scenes\\a\\logo.lws", {"C:", "\\scenes\\a\\", "logo", ".lws"}},
        {"data/objs\\cube.LWO", {"", "data/objs\\", "cube", ".LWO"}},
        {"data\\v1.2\\readme", {"", "data\\v1.2\\", "readme", ""}}, // dot before the separator
        {"archive.tar.gz", {"", "", "archive.tar", ".gz"}},
        {"dir\\.hidden", {"", "dir\\", "", ".hidden"}},
        {"name.", {"", "", "name", "."}},
        {"dir\\", {"", "dir\\", "", ""}},
        {"x:", {"x:", "", "", ""}},
        {"", {"", "", "", ""}},
        {nullptr, {"", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitOf(c.path), c.parts) << (c.path ? c.path : "(null)");
}

TEST(Path, SplitAcceptsNullOutputs)
{
    char name[kQlnPathBufferSize];
    QlnSplitPath("a\\b\\c.txt", nullptr, nullptr, name, nullptr);
    EXPECT_STREQ(name, "c");
}

TEST(Path, MakeTable)
{
    struct Case {
        const char *drive, *dir, *name, *ext, *path;
    };
    // Missing punctuation is added only to parts that have text: "d" becomes "d:", but a null or
    // empty directory gains no separator. A directory ending in "/" counts as finished.
    const Case cases[] = {
        {"", "data\\", "font", ".jpg", "data\\font.jpg"},
        {"C:", "\\x", "y", "tga", "C:\\x\\y.tga"}, // ":" kept, "\" and "." added
        {"d", "objs/", "cube", "lwo", "d:objs/cube.lwo"},
        {nullptr, nullptr, "name", nullptr, "name"},
        {nullptr, "", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        char out[kQlnPathBufferSize];
        QlnMakePath(out, c.drive, c.dir, c.name, c.ext);
        EXPECT_STREQ(out, c.path);
    }
}

TEST(Path, SplitThenMakeFormsTheSecondPathOfAReader)
{
    char drive[kQlnPathBufferSize], dir[kQlnPathBufferSize], name[kQlnPathBufferSize], ext[kQlnPathBufferSize],
        out[kQlnPathBufferSize];
    // Drive and directory come from the first path, name and extension from the second; null skips
    // the parts not wanted, so the second call leaves the first one's results alone.
    QlnSplitPath("data\\scenes\\logo.lws", drive, dir, nullptr, nullptr);
    QlnSplitPath("C:\\work\\objects\\ring.lwo", nullptr, nullptr, name, ext);
    QlnMakePath(out, drive, dir, name, ext);
    EXPECT_STREQ(out, "data\\scenes\\ring.lwo");
}

TEST(Path, OverlongPartsAreCutAndTerminated)
{
    // The directory has 701 characters, the name 600 and the extension 601 with its dot, so each
    // part has to be cut on its own.
    const std::string longDir = std::string(700, 'd') + "\\";
    const std::string path = longDir + std::string(600, 'n') + "." + std::string(600, 'e');
    const Split s = SplitOf(path.c_str());
    EXPECT_EQ(s.dir.size(), kQlnPathBufferSize - 1);
    EXPECT_EQ(s.name.size(), kQlnPathBufferSize - 1);
    EXPECT_EQ(s.ext.size(), kQlnPathBufferSize - 1);
    EXPECT_EQ(s.ext[0], '.');

    // The spare 16 bytes give an overrun somewhere to land, and the marker sits on the first byte
    // past the allowed size.
    char out[kQlnPathBufferSize + 16];
    out[kQlnPathBufferSize] = 'z';
    QlnMakePath(out, "c", s.dir.c_str(), s.name.c_str(), s.ext.c_str());
    EXPECT_EQ(std::string(out).size(), kQlnPathBufferSize - 1);
    EXPECT_EQ(out[kQlnPathBufferSize], 'z'); // nothing written past the buffer
    EXPECT_EQ(std::string(out, 2), "c:");
}

} // namespace
