/*
 * Plays MP3 files through QlnMusic on a started audio output and watches the stream counters to
 * see how far the device got. In the tests that use music, a QlnSoundSystem is made first,
 * starting it opens the output, and only then can QlnMusic load and play. The objects are created
 * with new and handed back with Release, the music before the sound system. They meet in the state
 * behind AudioLibrary(), whose flags show whether loading worked and whether the last Release
 * unloaded it.
 */
#include "platform/music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio_mp3_fixture.h"
#include "platform/audio_stream.h"
#include "platform/audio_test_environment.h"
#include "platform/sound_device_list.h"
#include "platform/sound_system.h"

namespace {

using MusicTest = AudioLayerTest;

// Waits (without a fixed sleep) until the device has pulled `frames` frames of the stream,
// or the stream ended; gives up after a deadline far beyond real time, so a stuck device
// fails the test instead of hanging it.
bool WaitForPulled(const QlnAudioStream& stream, uint64_t frames)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Checking Finished as well lets a stream shorter than the requested count end the wait at
    // once instead of running to the deadline.
    while (stream.FramesPulled() < frames && !stream.Finished()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    // The count is read again because the loop may have stopped on Finished: a stream that ended
    // early gives false, one that ended exactly at the requested count gives true.
    return stream.FramesPulled() >= frames;
}

std::string ShowMusicPath()
{
    const char* showDir = std::getenv("KELVARA_SHOW_DIR");
    return std::string(showDir ? showDir : ".") + "/tsv_kel.mp3";
}

bool Exists(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    // fclose must not be given a null pointer, so only a file that opened is closed.
    if (file)
        std::fclose(file);
    return file != nullptr;
}

TEST_F(MusicTest, TheDevicePullsAStreamThroughToItsEnd)
{
    AudioMp3Fixture mp3(11025);
    if (mp3.path.empty())
        GTEST_SKIP() << "libmp3lame is not installed";
    auto* sound = new QlnSoundSystem;
    sound->StartDefaultOutput(nullptr);
    ASSERT_TRUE(AudioLibrary().output.IsOpen());
    auto* music = new QlnMusic;
    EXPECT_TRUE(music->IsReady());
    ASSERT_TRUE(music->Load(mp3.path.c_str()));
    ASSERT_TRUE(music->Play());

    ASSERT_TRUE(WaitForPulled(*music->Stream(), mp3.frames));
    // The wait above goes by the frame count alone, and the last frame can be counted before the
    // stream reports its end.
    while (!music->Stream()->Finished())
        std::this_thread::yield();
    // Equality, not at least: whatever the device asks for past the end must not be counted as
    // pulled.
    EXPECT_EQ(music->Stream()->FramesPulled(), uint64_t(mp3.frames));
    EXPECT_GT(AudioLibrary().output.StreamCallbacks(), 0u);
    music->Release();
    sound->Release();
    EXPECT_FALSE(AudioLibrary().loaded);
}

TEST_F(MusicTest, TheShowsMusicPlaysOnTheDevice)
{
    if (!Exists(ShowMusicPath()))
        GTEST_SKIP() << ShowMusicPath() << " is not built yet";
    auto* list = new QlnSoundDeviceList; // the dialog loads the library first
    auto* sound = new QlnSoundSystem;
    // An empty list has no item to ask for its number, so -1 is passed in place of a listed
    // device.
    sound->StartOutput(list->Count() > 0 ? list->Item(0)->Number() : -1, nullptr);
    list->Release();
    auto* music = new QlnMusic;
    ASSERT_TRUE(music->Load(ShowMusicPath().c_str()));
    ASSERT_TRUE(music->Play());
    // Four buffers' worth needs more than one buffer of kBufferFrames, so the device has to keep
    // coming back for data.
    EXPECT_TRUE(WaitForPulled(*music->Stream(), 4 * QlnAudioOutput::kBufferFrames));
    EXPECT_FALSE(music->Stream()->Finished());
    music->Release();
    sound->Release();
}

TEST_F(MusicTest, NothingWorksAndNothingBreaksWithoutOutputStarted)
{
    AudioMp3Fixture mp3(4410);
    auto* sound = new QlnSoundSystem;
    auto* music = new QlnMusic;
    // Creating the sound system is not enough; without a started output the music is not ready and
    // both Load and Play fail.
    EXPECT_FALSE(music->IsReady());
    EXPECT_FALSE(music->Load(mp3.path.c_str()));
    EXPECT_FALSE(music->Play());
    music->Release();
    sound->Release();
}

TEST_F(MusicTest, AMissingFileLeavesPlayHarmless)
{
    auto* sound = new QlnSoundSystem;
    sound->StartDefaultOutput(nullptr);
    auto* music = new QlnMusic;
    EXPECT_FALSE(music->Load("kelvara-no-such-music.mp3"));
    EXPECT_TRUE(music->Play()) << "playing nothing still reports success, as with a failed load";
    music->Release();
    sound->Release();
}

// A decoder library that is missing, or present without the decoder's functions.
class MusicWithoutDecoderTest : public AudioLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicWithoutDecoderTest, EveryCallReportsFailureAndTheShowStaysSilent)
{
    AudioMp3Fixture mp3(4410);
    SetAudioDecoderLibraryName(GetParam());

    auto* list = new QlnSoundDeviceList;
    EXPECT_EQ(list->Count(), 0);
    // Creating the list has already tried to load the library; asking again must fail too.
    EXPECT_FALSE(LoadAudioLibrary());
    auto* sound = new QlnSoundSystem;
    sound->StartDefaultOutput(nullptr);
    sound->StartOutput(0, nullptr);
    EXPECT_FALSE(AudioLibrary().initialised);
    EXPECT_FALSE(AudioLibrary().output.IsOpen());
    auto* music = new QlnMusic;
    EXPECT_FALSE(music->IsReady());
    EXPECT_FALSE(music->Load(mp3.path.c_str()));
    EXPECT_FALSE(music->Play());
    EXPECT_TRUE(AudioLibrary().failed);
    EXPECT_FALSE(AudioLibrary().loaded);
    music->Release();
    sound->Release();
    list->Release();
}

// The first name matches no library, so opening it fails. The second is the C math library, which
// opens but lacks the decoder's functions, so the failure comes at looking them up.
INSTANTIATE_TEST_SUITE_P(Decoders, MusicWithoutDecoderTest,
                         ::testing::Values("libkelvara-no-such-decoder.so.0", "libm.so.6"));

} // namespace
