// The PNG writer's encoder threads: every frame is written once, under its own number, and the
// files are the bytes one encoder writes; and the capture's frame files run on without a gap.
#include "app/png_frame_writer.h"
#include "command_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 64, kHeight = 48, kFrames = 40;

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes kFrames distinct frames with `threads` encoders; the files by name.
std::map<std::string, std::string> WriteFrames(int threads)
{
    const std::string dir = commandtest::MakeScratchDirectory("png-" + std::to_string(threads));
    {
        PngFrameWriter writer(dir, kWidth, kHeight, threads);
        for (int frame = 0; frame < kFrames; ++frame) {
            uint8_t* pixels = writer.AcquireBuffer();
            for (int i = 0; i < kWidth * kHeight * 4; ++i)
                pixels[i] = static_cast<uint8_t>(i * 7 + frame * 13 + (i >> 8) * frame);
            writer.Submit(pixels, "frame", 100 + frame);
        }
        std::string failed;
        EXPECT_TRUE(writer.Finish(failed)) << failed;
    }
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    std::filesystem::remove_all(dir);
    return files;
}

} // namespace

TEST(PngWriterPool, EightEncodersWriteEveryFrameOnceAsOneEncoderWould)
{
    const std::map<std::string, std::string> single = WriteFrames(1);
    const std::map<std::string, std::string> pooled = WriteFrames(8);
    ASSERT_EQ(single.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(pooled.size(), static_cast<size_t>(kFrames));
    int number = 100;
    for (const auto& [name, bytes] : pooled) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "frame-%06d.png", number++);
        EXPECT_EQ(name, expected);
        EXPECT_EQ(bytes, single.at(name)) << name;
    }
    // Distinct frames stayed distinct: no buffer was handed out twice.
    EXPECT_NE(pooled.begin()->second, std::next(pooled.begin())->second);
}

TEST(PngWriterPool, StopsAtTheFirstFailedWriteAndNamesItsFileAndCause)
{
    const std::string dir = commandtest::MakeScratchDirectory("png-gone");
    const std::string gone = dir + "/gone";
    PngFrameWriter writer(gone, kWidth, kHeight, 4);
    for (int frame = 0; frame < 12; ++frame)
        writer.Submit(writer.AcquireBuffer(), "frame", frame);
    std::string failure;
    EXPECT_FALSE(writer.Finish(failure));
    EXPECT_TRUE(writer.Failed());
    // One of the first frames, in one line; which one the threads reached first may vary.
    EXPECT_EQ(failure.rfind("cannot write " + gone + "/frame-0000", 0), 0u) << failure;
    EXPECT_NE(failure.find(".png: No such file or directory"), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos) << failure;
    std::filesystem::remove_all(dir);
}

TEST(PngWriterPool, TheCaptureWritesEveryFrameOfItsRangeUnderItsNumber)
{
    const std::string dir = commandtest::MakeScratchDirectory("png-capture");
    const commandtest::Result result =
        commandtest::RunCommand({commandtest::ShowDir() + "/kelvara-capture", "--data", commandtest::ShowDir(),
                                 "--from", "0.5", "--to", "1", "--out", dir});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::map<std::string, uintmax_t> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = entry.file_size();
    ASSERT_EQ(files.size(), 30u); // frames 30 to 59: 0.5 <= t < 1
    int number = 30;
    for (const auto& [name, size] : files) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "frame-%06d.png", number++);
        EXPECT_EQ(name, expected);
        EXPECT_GT(size, 1000u) << name;
    }
    std::filesystem::remove_all(dir);
}
