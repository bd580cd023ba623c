// kelvara-capture --video: what ffprobe reads back from the container, the music's alignment,
// the fitted full-HD frame, and the refusals (no ffmpeg, unknown container, shell-like names).
#include "app/video_encoder.h"
#include "command_run.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using commandtest::Result;
using commandtest::RunCommand;

namespace {

std::string Capture() { return commandtest::ShowProgram("kelvara-capture"); }

// ffprobe's value of one stream entry ("v:0", "nb_read_frames") as text.
std::string Probe(const std::string& file, const char* stream, const char* entry)
{
    const Result result =
        RunCommand({"ffprobe", "-v", "error", "-count_frames", "-select_streams", stream, "-show_entries",
                    std::string("stream=") + entry, "-of", "default=nw=1:nk=1", "file:" + file});
    std::string value = result.out;
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    return value;
}

// The file's first audio stream, or the MP3 from `start` seconds, as mono 8 kHz samples, decoded
// through a file in `scratch` (never beside the show's music, which other test processes read).
std::vector<float> DecodeAudio(const std::string& file, double start, double seconds, const std::string& scratch)
{
    const std::string raw = scratch + "/" + std::filesystem::path(file).filename().string() + ".pcm";
    RunCommand({"ffmpeg", "-v", "error", "-y", "-ss", std::to_string(start), "-t", std::to_string(seconds), "-i",
                "file:" + file, "-vn", "-ac", "1", "-ar", "8000", "-f", "f32le", "file:" + raw});
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    std::filesystem::remove(raw);
    return samples;
}

// The shift of b against a (in samples, within +-range) at which they agree best.
int BestLag(const std::vector<float>& a, const std::vector<float>& b, int range)
{
    int best = 0;
    double bestScore = -1e30;
    for (int lag = -range; lag <= range; ++lag) {
        double score = 0;
        for (size_t i = range; i + range < a.size() && i + range < b.size(); ++i)
            score += a[i] * b[i + lag];
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// What the capture refuses before it starts the encoder, which need not be installed.
class VideoRefusal : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(Capture())) << "build kelvara-capture first";
        scratch_ = commandtest::MakeScratchDirectory("video");
    }
    void TearDown() override
    {
        if (!scratch_.empty())
            std::filesystem::remove_all(scratch_);
    }

    std::string scratch_;
};

class VideoCapture : public VideoRefusal {
protected:
    void SetUp() override
    {
        if (!commandtest::HaveProgram("ffmpeg") || !commandtest::HaveProgram("ffprobe"))
            GTEST_SKIP() << "ffmpeg and ffprobe are needed (tools/dev.sh installs them)";
        VideoRefusal::SetUp();
    }
};

} // namespace

TEST(VideoFiles, TheContainerComesFromTheExtension)
{
    EXPECT_STREQ(VideoContainerFor("show.mp4"), "mp4");
    EXPECT_STREQ(VideoContainerFor("/a/b/SHOW.MKV"), "matroska");
    EXPECT_EQ(VideoContainerFor("show.avi"), nullptr);
    EXPECT_EQ(VideoContainerFor(".mp4"), nullptr);
    EXPECT_EQ(VideoContainerFor("mp4"), nullptr);
}

TEST_F(VideoCapture, TwoSecondsReadBackWithTheirFramesSizeAndASoundTrackAsLong)
{
    const std::string video = scratch_ + "/two.mp4";
    const Result result = RunCommand({Capture(), "--data", commandtest::ShowDir(), "--from", "1", "--to", "3", "--size",
                                      "320x240", "--video", video});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Show seconds 1 <= t < 3 at 60 frames a second.
    EXPECT_EQ(Probe(video, "v:0", "nb_read_frames"), "120");
    EXPECT_EQ(Probe(video, "v:0", "width"), "320");
    EXPECT_EQ(Probe(video, "v:0", "height"), "240");
    EXPECT_EQ(Probe(video, "v:0", "codec_name"), "h264");
    EXPECT_EQ(Probe(video, "v:0", "pix_fmt"), "yuv420p");
    EXPECT_EQ(Probe(video, "a:0", "codec_name"), "aac");
    EXPECT_NEAR(std::stod(Probe(video, "a:0", "duration")), 120.0 / 60, 0.025);
    // Only the output is left in the directory: the video-only intermediate is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_), std::filesystem::directory_iterator()), 1);

    // The sound track is the music from show second 1 on.
    const std::vector<float> track = DecodeAudio(video, 0, 2, scratch_);
    const std::vector<float> music = DecodeAudio(commandtest::ShowDir() + "/tsv_kel.mp3", 1, 2, scratch_);
    ASSERT_GT(track.size(), 8000u);
    EXPECT_NEAR(BestLag(music, track, 400), 0, 40) << "more than 5 ms apart";
}

TEST_F(VideoCapture, FullHdHasBlackBarsBesideAFourByThreePicture)
{
    const std::string video = scratch_ + "/hd.mkv";
    const Result result = RunCommand({Capture(), "--data", commandtest::ShowDir(), "--to", "0.05", "--size",
                                      "1920x1080", "--key", "0:F", "--video", video});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Probe(video, "v:0", "width"), "1920");
    EXPECT_EQ(Probe(video, "v:0", "height"), "1080");
    // The white flash lights the picture to its edges.
    const std::string raw = scratch_ + "/last.rgb";
    RunCommand({"ffmpeg", "-v", "error", "-y", "-sseof", "-0.02", "-i", "file:" + video, "-frames:v", "1", "-f",
                "rawvideo", "-pix_fmt", "rgb24", "file:" + raw});
    std::ifstream in(raw, std::ios::binary);
    std::vector<uint8_t> rgb(1920 * 1080 * 3);
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())));
    const auto brightest = [&rgb](int x0, int x1) {
        int most = 0;
        for (int y = 0; y < 1080; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    most = std::max<int>(most, rgb[(static_cast<size_t>(y) * 1920 + x) * 3 + c]);
        return most;
    };
    // Colour is stored at half resolution, so the edge may blur by a pixel or two.
    EXPECT_LE(brightest(0, 238), 20) << "left bar";
    EXPECT_LE(brightest(1682, 1920), 20) << "right bar";
    EXPECT_GT(brightest(240, 244), 40) << "the picture starts at 240";
    EXPECT_GT(brightest(1676, 1680), 40) << "and ends at 1680: 1440 x 1080";
}

TEST_F(VideoRefusal, WithoutFfmpegOnPathItSaysSoAndExitsWithTwo)
{
    const Result result =
        RunCommand({Capture(), "--data", commandtest::ShowDir(), "--to", "0.1", "--video", scratch_ + "/none.mp4"}, "",
                   {"PATH=/nonexistent"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("ffmpeg"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(scratch_ + "/none.mp4"));
}

TEST_F(VideoRefusal, RefusesOtherContainersAndOptionsThatCannotMakeAVideo)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--video", scratch_ + "/show.avi"},
        {"--video", scratch_ + "/a.mp4", "--at", "1"},
        {"--size", "640x480"},
        {"--video", scratch_ + "/a.mp4", "--size", "641x480"},
        {"--video", scratch_ + "/a.mp4", "--crf", "52"},
    };
    for (const std::vector<std::string>& options : bad) {
        std::vector<std::string> arguments = {Capture()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const Result result = RunCommand(arguments);
        EXPECT_EQ(result.exitCode, 2) << options[0] << " " << options[1];
    }
}

TEST_F(VideoCapture, AFileNameIsOnlyAFileName)
{
    // Shell syntax, a protocol-like prefix and a leading dash all end up as this one file.
    const std::string name = "-x pipe:1 $(touch pwned); `touch pwned2`.mkv";
    const Result result =
        RunCommand({Capture(), "--data", commandtest::ShowDir(), "--to", "0.05", "--video", name}, scratch_);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(scratch_ + "/" + name));
    EXPECT_FALSE(std::filesystem::exists(scratch_ + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists(scratch_ + "/pwned2"));
    EXPECT_FALSE(std::filesystem::exists(commandtest::ShowDir() + "/pwned"));
}
