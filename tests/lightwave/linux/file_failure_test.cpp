#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "lightwave/lwo_reader.h"
#include "lightwave/lws_reader.h"
#include "platform/load_failure.h"
#include "render/picture.h"
#include "render/picture_file.h"

namespace {

bool ReadObject(const std::string& name)
{
    QlnLwoReader* reader = new QlnLwoReader;
    const bool read = reader->Read(name.c_str());
    reader->Release();
    return read;
}

bool ReadScene(const std::string& name)
{
    QlnLwsReader* reader = new QlnLwsReader;
    const bool read = reader->Read(name.c_str());
    reader->Release();
    return read;
}

bool ReadPicture(const std::string& name)
{
    QlnPicture picture;
    return QlnReadPictureFile(name.c_str(), picture);
}

// Objects, scenes and pictures that cannot be read at all say why in the same words.
TEST(FileFailures, EveryReaderReportsAFileItCannotReadTheSameWay)
{
    char pattern[] = "/tmp/qln_file_failure_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    struct Reader {
        const char* extension;
        std::function<bool(const std::string&)> read;
    };
    const Reader readers[] = {{".lwo", ReadObject}, {".lws", ReadScene}, {".jpg", ReadPicture}};
    for (const Reader& r : readers) {
        const std::string folder = root + "/folder" + r.extension;
        const std::string huge = root + "/huge" + r.extension;
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        std::ofstream{huge};
        // Past what a 32-bit size holds; sparse, so it takes no disk.
        ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 31), 0);
        const std::pair<std::string, std::string> cases[] = {
            {root + "/missing" + r.extension, "not found"},
            {folder, "cannot be read"},
            {huge, "too large to read (2 GiB or more)"},
        };
        for (const auto& [name, reason] : cases) {
            QlnClearLoadFailure();
            EXPECT_FALSE(r.read(name)) << name;
            EXPECT_EQ(QlnLastLoadFailure().Describe(), name + ": " + reason);
        }
    }
    std::filesystem::remove_all(root);
}

} // namespace
