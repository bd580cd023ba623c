/*
 * Opens the default output on a machine without /dev/snd while standard error is captured, and
 * expects the open to fail with nothing printed. The unload comes before the capture ends, so
 * whatever it prints counts too.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <filesystem>

#include "platform/audio_output.h"
#include "platform/audio_test_environment.h"
#include "platform/sound_device_list.h"

namespace {

using AlsaDiagnostics = AudioLayerTest;

// Without a sound card the ALSA driver's probes fail; the show goes on silently and says nothing.
TEST_F(AlsaDiagnostics, NoCardMeansNoOutputOnStandardError)
{
    if (std::filesystem::exists("/dev/snd"))
        GTEST_SKIP() << "this machine has a sound card";
    // RTLD_NOLOAD succeeds only if the library is already in the process; otherwise the second
    // dlopen tries to load it.
    if (!dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD) && !dlopen("libasound.so.2", RTLD_NOW))
        GTEST_SKIP() << "no ALSA library";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    auto* list = new QlnSoundDeviceList;
    QlnAudioOutput output;
    const bool opened = output.Open(-1);
    output.Close();
    list->Release();
    UnloadAudioLibrary();
    const std::string printed = testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(printed, "");
}

} // namespace
