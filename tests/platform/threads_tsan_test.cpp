// The show's two background threads against what the main loop does with them, for a few
// seconds each: the timer's tick thread while a loop updates, reads and restarts the clock, and
// the music's decoder thread while the device's callback plays it and the loop asks how far it
// is. Meant for the ThreadSanitizer build (a race fails the run there); in the other builds
// they check that the clock and the music keep going. The durations bound the work, nothing
// asserts on speed.
#include "platform/audio_output.h"
#include "platform/audio_stream.h"
#include "platform/audio_test_environment.h"
#include "platform/music.h"
#include "platform/sound_system.h"
#include "platform/timer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRunTime = std::chrono::seconds(3);
constexpr auto kFrame = std::chrono::milliseconds(4);

int g_eventsFired = 0; // only the thread that calls Update touches it
void CountEvent(QlnTimer*, QlnTimerEvent*) { ++g_eventsFired; }

TEST(TimerThreadAgainstMainLoop, UpdatesReadsAndRestartsWhileItTicks)
{
    QlnTimer timer(100.0f);
    ASSERT_TRUE(timer.IsRunning());
    for (float at : {5.0f, 10.0f, 20.0f})
        ASSERT_TRUE(timer.AddEvent(new QlnTimerEvent(at, at, CountEvent)));
    g_eventsFired = 0;
    int frames = 0, restarts = 0;
    bool deltasValid = true;
    float furthest = 0;
    const auto end = Clock::now() + kRunTime;
    auto nextRestart = Clock::now() + std::chrono::milliseconds(700);
    while (Clock::now() < end) {
        timer.Update();
        deltasValid = deltasValid && timer.Delta() >= 0.0f;
        furthest = std::max(furthest, timer.Now());
        if (Clock::now() >= nextRestart) { // key R
            timer.Reset();
            ++restarts;
            nextRestart += std::chrono::milliseconds(700);
        }
        ++frames;
        std::this_thread::sleep_for(kFrame);
    }
    EXPECT_TRUE(deltasValid);
    EXPECT_GT(furthest, 0.0f);
    EXPECT_GT(g_eventsFired, 0);
    std::printf("%d frames, %d restarts, %d events fired, furthest %.1f units\n", frames, restarts, g_eventsFired,
                furthest);
}

using AudioDecoderAgainstPlayback = AudioLayerTest;

TEST_F(AudioDecoderAgainstPlayback, TheShowsMusicPlaysWhileTheLoopAsksHowFar)
{
    const char* showDir = std::getenv("KELVARA_SHOW_DIR");
    const std::string path = std::string(showDir ? showDir : ".") + "/tsv_kel.mp3";
    auto* sound = new QlnSoundSystem;
    sound->StartDefaultOutput(nullptr);
    auto* music = new QlnMusic;
    if (!music->IsReady() || !music->Load(path.c_str())) {
        music->Release();
        sound->Release();
        GTEST_SKIP() << "no sound output or no " << path;
    }
    ASSERT_TRUE(music->Play());
    const QlnAudioStream& stream = *music->Stream();
    uint64_t pulledBefore = 0;
    bool neverAhead = true;
    const auto end = Clock::now() + kRunTime;
    while (Clock::now() < end && !stream.Finished()) {
        // What the show's loop and its measurements may ask while the music plays.
        const uint64_t pulled = stream.FramesPulled();
        neverAhead = neverAhead && pulled >= pulledBefore && pulled <= stream.FramesDecoded();
        pulledBefore = pulled;
        std::this_thread::sleep_for(kFrame);
    }
    EXPECT_TRUE(neverAhead);
    EXPECT_GT(stream.FramesPulled(), 0u);
    std::printf("%llu frames decoded, %llu played\n", static_cast<unsigned long long>(stream.FramesDecoded()),
                static_cast<unsigned long long>(stream.FramesPulled()));
    // Freed while it plays, as when the viewer quits mid-show.
    music->Release();
    sound->Release();
}

} // namespace
