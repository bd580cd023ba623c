// Fixture files for the builders' tests: written under the tests' working directory and named
// the way the show names its data ("lightwave_fixtures\box.lwo").
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/matrix.h"
#include "support/lwob_writer.h"

// A directory of fixture files, emptied when made and removed with the object. Its name carries
// the test's name and the process id, since ctest runs tests in parallel processes.
class FixtureDir {
public:
    explicit FixtureDir(const std::string& name) : dir_(UniqueName(name))
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~FixtureDir() { std::filesystem::remove_all(dir_); }

    // Writes the file and returns its name with a backslash, as the show spells names.
    std::string Write(const std::string& file, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(dir_ + "/" + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir_ + "\\" + file;
    }
    std::string Write(const std::string& file, const std::string& text) const
    {
        return Write(file, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    static std::string UniqueName(const std::string& name)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return name + "_" + (test ? test->name() : "none") + "_" + std::to_string(getpid());
    }

    std::string dir_;
};

// An LWOB object: the given points, one triangle per three consecutive points on surface 1
// named surfaceName with the given colour.
inline std::vector<uint8_t> TriangleObject(const std::vector<QlnVector>& points, const char* surfaceName = "Default",
                                           uint8_t r = 200, uint8_t g = 100, uint8_t b = 50)
{
    LwobWriter w;
    w.Begin("PNTS");
    for (const QlnVector& p : points)
        w.Vec(p.x, p.y, p.z);
    w.End();
    w.Begin("SRFS").Str(surfaceName).End();
    w.Begin("POLS");
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        w.Polygon({static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)}, 1);
    w.End();
    w.Begin("SURF").Str(surfaceName).Begin("COLR", true).U8(r).U8(g).U8(b).U8(0).End().End();
    return w.Bytes();
}
