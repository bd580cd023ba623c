#include "platform/audio_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_mp3_fixture.h"
#include "support/scratch_directory.h"

namespace {

class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!decoder_.Open(kQlnMpg123LibraryName) || !decoder_.LookUp())
            GTEST_SKIP() << "libmpg123 is not installed";
        decoder_.init();
    }

    QlnMpg123Library decoder_;
};

struct Decoded {
    std::vector<int16_t> samples; // interleaved stereo
    bool finished = false;
};

// Pulls the way the audio callback does, as fast as the decoder allows, until the stream ends.
Decoded PullToEnd(QlnAudioStream& stream, size_t limitFrames)
{
    Decoded decoded;
    int16_t block[1024 * 2];
    while (!stream.Finished() && decoded.samples.size() / 2 < limitFrames) {
        const size_t frames = stream.Pull(block, 1024);
        decoded.samples.insert(decoded.samples.end(), block, block + frames * 2);
        if (frames == 0)
            std::this_thread::yield();
    }
    decoded.finished = stream.Finished();
    return decoded;
}

double Rms(const std::vector<int16_t>& samples, int channel)
{
    double sum = 0;
    for (size_t i = channel; i < samples.size(); i += 2)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / (samples.size() / 2));
}

TEST_F(AudioStreamTest, DecodesAFileToItsExactLengthWithTheChannelsInPlace)
{
    // 1.5 s: longer than the ring, so the decoder has to wait for the reader and resume.
    AudioMp3Fixture mp3(66150);
    if (mp3.path.empty())
        GTEST_SKIP() << "libmp3lame is not installed";
    auto stream = QlnAudioStream::Open(decoder_, mp3.path.c_str());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->LengthFrames(), mp3.frames);

    const Decoded decoded = PullToEnd(*stream, mp3.frames * 2);
    ASSERT_TRUE(decoded.finished);
    EXPECT_EQ(decoded.samples.size(), size_t(mp3.frames) * 2);
    EXPECT_EQ(stream->FramesPulled(), uint64_t(mp3.frames));
    EXPECT_EQ(stream->FramesDecoded(), uint64_t(mp3.frames));
    // The tone's RMS is 12000 / sqrt(2); the right channel carries next to nothing.
    EXPECT_NEAR(Rms(decoded.samples, 0), 8485, 850);
    EXPECT_LT(Rms(decoded.samples, 1), 300);
}

TEST_F(AudioStreamTest, TheShowsMusicDecodesToItsLength)
{
    const char* showDir = std::getenv("KELVARA_SHOW_DIR");
    const std::string path = std::string(showDir ? showDir : ".") + "/tsv_kel.mp3";
    if (FILE* file = std::fopen(path.c_str(), "rb"))
        std::fclose(file);
    else
        GTEST_SKIP() << path << " is not built yet";
    auto stream = QlnAudioStream::Open(decoder_, path.c_str());
    ASSERT_NE(stream, nullptr);
    ASSERT_GT(stream->LengthFrames(), 44100);

    const Decoded decoded = PullToEnd(*stream, size_t(stream->LengthFrames()) * 2);
    ASSERT_TRUE(decoded.finished);
    EXPECT_EQ(decoded.samples.size() / 2, size_t(stream->LengthFrames()));
    EXPECT_GT(Rms(decoded.samples, 0) + Rms(decoded.samples, 1), 100) << "the music is silent";
}

TEST_F(AudioStreamTest, GivesSilenceOnceTheMusicHasEnded)
{
    AudioMp3Fixture mp3(4410);
    if (mp3.path.empty())
        GTEST_SKIP() << "libmp3lame is not installed";
    auto stream = QlnAudioStream::Open(decoder_, mp3.path.c_str());
    ASSERT_NE(stream, nullptr);
    PullToEnd(*stream, mp3.frames * 2);

    std::vector<int16_t> block(2048, 7);
    EXPECT_EQ(stream->Pull(block.data(), 1024), 0u);
    EXPECT_EQ(block, std::vector<int16_t>(2048, 0));
}

TEST_F(AudioStreamTest, RefusesWhatIsNotAnMp3File)
{
    // A folder of its own: test processes of several build trees run at once.
    const std::filesystem::path folder = testsupport::MakeScratchDirectory("kelvara-audio-not-mp3");
    const std::string text = (folder / "information.mp3").string();
    {
        std::ofstream file(text, std::ios::binary);
        for (int i = 0; i < 2000; ++i)
            file << "This is the information text, not music.\n";
    }

    EXPECT_EQ(QlnAudioStream::Open(decoder_, text.c_str()), nullptr);
    EXPECT_EQ(QlnAudioStream::Open(decoder_, (folder / "no-such-file.mp3").string().c_str()), nullptr);
    EXPECT_EQ(QlnAudioStream::Open(decoder_, nullptr), nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(AudioStreamTest, OutlivesTheLibraryItWasOpenedFrom)
{
    AudioMp3Fixture mp3(44100);
    if (mp3.path.empty())
        GTEST_SKIP() << "libmp3lame is not installed";
    auto stream = QlnAudioStream::Open(decoder_, mp3.path.c_str());
    ASSERT_NE(stream, nullptr);
    decoder_.Close();
    const Decoded decoded = PullToEnd(*stream, mp3.frames * 2);
    EXPECT_TRUE(decoded.finished);
    EXPECT_EQ(decoded.samples.size(), size_t(mp3.frames) * 2);
}

} // namespace
