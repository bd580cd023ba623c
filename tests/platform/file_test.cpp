#include "platform/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_name.h"
#include "platform/load_failure.h"
#include "support/scratch_directory.h"

namespace {

// A temporary directory tree removed after the test.
class FileTree : public ::testing::Test {
protected:
    void SetUp() override { root_ = testsupport::MakeScratchDirectory("qln_file").generic_string(); }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void MakeDir(const std::string& relative) { std::filesystem::create_directory(Path(relative)); }
    void Write(const std::string& relative, const std::string& content)
    {
        std::ofstream(Path(relative), std::ios::binary) << content;
    }
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
    // The program's own spelling: the root, then a Windows-style relative name.
    std::string Windows(const std::string& relative) const { return root_ + "\\" + relative; }

    std::string root_;
};

std::string ReadAllText(QlnFile& file)
{
    int32_t size = -7;
    uint8_t* data = file.ReadAll(&size);
    std::string text = data ? std::string(reinterpret_cast<char*>(data), size) : "(null)";
    delete[] data;
    return text;
}

constexpr int kReadExisting = kQlnFileOpenExisting | kQlnFileRead;

TEST_F(FileTree, NamesAreMatchedWithBackslashesAndWithoutRegardToCase)
{
    MakeDir("data");
    MakeDir("data/objs");
    Write("data/font.jpg", "font");
    Write("data/objs/Cube.lwo", "cube");

    struct Case {
        std::string name;
        const char* content; // null: does not open
    };
    const Case cases[] = {
        {Windows("data\\font.jpg"), "font"},
        {Windows("DATA\\Font.JPG"), "font"},
        {Windows("Data/OBJS\\cube.LWO"), "cube"},
        {Windows("data\\\\font.jpg"), "font"},
        {Windows("data\\objs\\..\\FONT.jpg"), "font"},
        {Windows("data\\missing.jpg"), nullptr},
        {Windows("missing\\font.jpg"), nullptr},
        {Windows("data\\font.jpg\\x"), nullptr},
        {Windows("data"), nullptr},      // a directory is not a file
        {"C:\\data\\font.jpg", nullptr}, // a drive letter is just a component
    };
    for (const Case& c : cases) {
        QlnFile file;
        const bool opened = file.Open(c.name.c_str(), kReadExisting);
        EXPECT_EQ(opened, c.content != nullptr) << c.name;
        if (opened && c.content) {
            EXPECT_EQ(ReadAllText(file), c.content) << c.name;
        }
    }
}

TEST_F(FileTree, RelativeNamesResolveFromTheWorkingDirectory)
{
    MakeDir("Data");
    Write("Data/loading.jpg", "picture");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    std::vector<uint8_t> bytes;
    const bool read = QlnReadWholeFile("data\\LOADING.jpg", bytes);
    const std::string mapped = QlnMapFileName("data\\LOADING.jpg");
    // Where the file system itself ignores case, the name as given finds the file already.
    const bool ignoresCase = std::filesystem::exists("DATA/LOADING.JPG");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(read);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "picture");
    EXPECT_EQ(mapped, ignoresCase ? "data/LOADING.jpg" : "Data/loading.jpg");
}

TEST_F(FileTree, OpenRefusesBadArgumentsWithoutTouchingTheFileSystem)
{
    QlnFile file;
    EXPECT_FALSE(file.Open(nullptr, kReadExisting));
    EXPECT_FALSE(file.Open(Path("new").c_str(), 0 | kQlnFileRead));
    EXPECT_FALSE(file.Open(Path("new").c_str(), 3 | kQlnFileRead | kQlnFileWrite));
    EXPECT_FALSE(std::filesystem::exists(Path("new")));
    EXPECT_FALSE(file.IsOpen());

    // Mode 2 creates, with the directories matched without regard to case.
    MakeDir("out");
    EXPECT_TRUE(file.Open(Windows("OUT\\new.bin").c_str(), kQlnFileOpenAlways | kQlnFileWrite));
    EXPECT_TRUE(std::filesystem::exists(Path("out/new.bin")));
}

TEST_F(FileTree, NothingOpenGivesMinusOneAndNullWithSizeZero)
{
    QlnFile file;
    char byte;
    EXPECT_EQ(file.Size(), -1);
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.Seek(0, kQlnSeekStart), -1);
    EXPECT_EQ(file.Read(&byte, 1), -1);
    EXPECT_EQ(file.Close(), 0);
    int32_t size = 99;
    EXPECT_EQ(file.ReadAll(&size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(FileTree, ReadAllOfAnEmptyFileGivesAZeroLengthBufferAndSizeZero)
{
    Write("empty", "");
    QlnFile file;
    ASSERT_TRUE(file.Open(Path("empty").c_str(), kReadExisting));
    int32_t size = -7;
    uint8_t* data = file.ReadAll(&size);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(size, 0);
    delete[] data;
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_TRUE(QlnReadWholeFile(Path("empty").c_str(), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileTree, SeekOriginsReadAndReadAllRewind)
{
    Write("digits", "0123456789");
    QlnFile file;
    ASSERT_TRUE(file.Open(Path("digits").c_str(), kReadExisting));
    EXPECT_EQ(file.Size(), 10);
    EXPECT_EQ(file.Seek(4, kQlnSeekStart), 4);
    EXPECT_EQ(file.Seek(3, kQlnSeekCurrent), 7);
    EXPECT_EQ(file.Seek(2, 3), 7); // an unknown origin moves nothing
    EXPECT_EQ(file.Seek(-1, kQlnSeekEnd), 9);
    EXPECT_EQ(file.Seek(-20, kQlnSeekCurrent), 9); // before the start: refused, unmoved

    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 1);
    EXPECT_EQ(buffer[0], '9');
    EXPECT_EQ(file.Read(buffer, 8), 0);
    EXPECT_EQ(file.Read(nullptr, 8), -1);
    EXPECT_EQ(file.Read(buffer, 0), -1);

    EXPECT_EQ(ReadAllText(file), "0123456789");
    EXPECT_EQ(file.Tell(), 0);
}

TEST_F(FileTree, OpeningASecondFileClosesTheFirstAndAFailedOpenKeepsIt)
{
    Write("one", "first");
    Write("two", "second");
    QlnFile file;
    ASSERT_TRUE(file.Open(Path("one").c_str(), kReadExisting));
    EXPECT_FALSE(file.Open(Path("none").c_str(), kReadExisting));
    EXPECT_EQ(ReadAllText(file), "first");
    ASSERT_TRUE(file.Open(Path("two").c_str(), kReadExisting));
    EXPECT_EQ(ReadAllText(file), "second");
    EXPECT_EQ(file.Close(), 0);
    EXPECT_FALSE(file.IsOpen());
}

// A whole-file read that fails says why, once, for whichever reader asked.
TEST_F(FileTree, WholeFileReadsRecordWhyTheyFailed)
{
    MakeDir("folder");
    Write("huge", "");
    // One byte past what a 32-bit size holds; sparse, so it takes no disk.
    std::filesystem::resize_file(Path("huge"), std::uintmax_t{1} << 31);
    struct Case {
        const char* name;
        const char* reason;
        bool notFound;
    };
    const Case cases[] = {
        {"missing", "not found", true},
        {"folder", "cannot be read", false},
        {"huge", "too large to read (2 GiB or more)", false},
    };
    for (const Case& c : cases) {
        QlnClearLoadFailure();
        std::vector<uint8_t> bytes{1};
        EXPECT_FALSE(QlnReadWholeFile(Path(c.name).c_str(), bytes)) << c.name;
        EXPECT_TRUE(bytes.empty()) << c.name;
        EXPECT_EQ(QlnLastLoadFailure().Describe(), Path(c.name) + ": " + c.reason);
        EXPECT_EQ(QlnLastLoadFailure().notFound, c.notFound) << c.name;
    }
}

TEST(FileName, MissingFilesReadAsFailure)
{
    std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(QlnReadWholeFile("no\\such\\file.jpg", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(QlnReadWholeFile(nullptr, bytes));
}

} // namespace
