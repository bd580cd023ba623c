// Starting the video encoder's process: the arguments arrive as they were given (no shell, and on
// Windows no command line that splits or loses them), every byte written reaches the child, and
// its failures come back as failures. The child is tests/child/pipe_reader.
#include "app/command_run.h"
#include "app/encoder_process.h"
#include "support/test_process.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string PipeReader() { return testsupport::ProgramFile(commandtest::BuildDir() + "/tests", "pipe_reader"); }

// Bytes of every value, with CR LF pairs and Ctrl-Z among them, more than a pipe holds at once.
std::vector<uint8_t> Frames()
{
    std::vector<uint8_t> bytes(3 * 1024 * 1024 + 17);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i % 2 == 0 ? '\r' + i % 5 : (i * 7919) >> 3);
    return bytes;
}

uint64_t Hash(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3ULL;
    return hash;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(EncoderProcess, PassesEachArgumentAsGivenAndEveryByteWritten)
{
    const std::filesystem::path dir = commandtest::MakeScratchDirectory("encoder-process");
    const std::string report = (dir / "report with spaces.txt").string();
    const std::vector<std::string> given = {
        "plain", "two words", "a \"quoted\" word", "back\\slash\\", "ends in \\", "\\\\server\\share",
        "",      "tab\there", "ünïcödé ✓",         "-i pipe:0"};
    std::vector<std::string> arguments = {PipeReader(), report, "read"};
    arguments.insert(arguments.end(), given.begin(), given.end());
    int input = -1;
    const pid_t process = StartEncoderProcess(arguments, &input);
    ASSERT_GE(process, 0) << "could not start " << PipeReader();
    ASSERT_GE(input, 0);
    const std::vector<uint8_t> frames = Frames();
    // In pieces of a frame's size, as the encoder writes.
    for (size_t at = 0; at < frames.size(); at += 640 * 480 * 4) {
        const size_t size = std::min<size_t>(640 * 480 * 4, frames.size() - at);
        ASSERT_TRUE(WriteToEncoder(input, frames.data() + at, size));
    }
    CloseEncoderInput(input);
    EXPECT_TRUE(WaitForEncoderProcess(process));

    std::string expected = std::to_string(frames.size()) + " " + std::to_string(Hash(frames)) + "\n";
    for (const std::string& argument : given)
        expected += argument + "\n";
    EXPECT_EQ(ReadFile(report), expected);
    std::filesystem::remove_all(dir);
}

TEST(EncoderProcess, FailuresComeBackAsFailures)
{
    const std::filesystem::path dir = commandtest::MakeScratchDirectory("encoder-process");
    const std::string report = (dir / "report.txt").string();

    // A child that exits with an error after reading everything.
    int input = -1;
    pid_t process = StartEncoderProcess({PipeReader(), report, "read-and-fail"}, &input);
    ASSERT_GE(process, 0);
    const uint8_t byte = 1;
    EXPECT_TRUE(WriteToEncoder(input, &byte, 1));
    CloseEncoderInput(input);
    EXPECT_FALSE(WaitForEncoderProcess(process));

    // A child that has gone before reading: writing fails instead of ending this program.
    process = StartEncoderProcess({PipeReader(), report, "leave"}, &input);
    ASSERT_GE(process, 0);
    EXPECT_FALSE(WaitForEncoderProcess(process));
    const std::vector<uint8_t> frame(640 * 480 * 4, 0);
    EXPECT_FALSE(WriteToEncoder(input, frame.data(), frame.size()));
    CloseEncoderInput(input);

    // Without an input pipe the child reads an empty input.
    process = StartEncoderProcess({PipeReader(), report, "read"}, nullptr);
    ASSERT_GE(process, 0);
    EXPECT_TRUE(WaitForEncoderProcess(process));
    EXPECT_EQ(ReadFile(report), "0 14695981039346656037\n");

    // A program that is not there is not started, and leaves no pipe behind.
    input = 12345;
    EXPECT_LT(StartEncoderProcess({(dir / "no-such-program").string()}, &input), 0);
    EXPECT_EQ(input, -1);
    std::filesystem::remove_all(dir);
}
