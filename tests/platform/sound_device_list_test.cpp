/*
 * Checks the device list against SDL's own enumeration and against what the output will open: item
 * i carries number i and SDL's name for device i, and -1 opens as well. Each test makes its list
 * on the heap and gives it back with Release.
 */
#include "platform/sound_device_list.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/audio_test_environment.h"
#include "support/environment_value.h"

namespace {

using SoundDeviceListTest = AudioLayerTest;

TEST_F(SoundDeviceListTest, ListsSdlPlaybackDevicesNumberedByPosition)
{
    auto* list = new QlnSoundDeviceList;
    ASSERT_TRUE(AudioLibrary().loaded);
    const int sdlCount = SDL_GetNumAudioDevices(0);
    ASSERT_GE(sdlCount, 1) << "the dummy driver offers one device";
    ASSERT_EQ(list->Count(), sdlCount);
    for (int i = 0; i < list->Count(); ++i) {
        EXPECT_EQ(list->Item(i)->Number(), i);
        ASSERT_NE(list->Item(i)->Description(), nullptr);
        EXPECT_EQ(std::string(list->Item(i)->Description()), SDL_GetAudioDeviceName(i, 0));
    }
    list->Release();
}

TEST_F(SoundDeviceListTest, ANumberFromTheListAndMinusOneBothOpenADevice)
{
    auto* list = new QlnSoundDeviceList;
    ASSERT_GE(list->Count(), 1);
    QlnAudioOutput output;
    EXPECT_TRUE(output.Open(list->Item(0)->Number()));
    EXPECT_EQ(output.BufferFrames(), QlnAudioOutput::kBufferFrames);
    EXPECT_TRUE(output.Open(-1));
    // Valid numbers run from 0 to Count() - 1, so Count() is the first bad one. The failed open
    // also leaves the output closed, although the open before it succeeded.
    EXPECT_FALSE(output.Open(list->Count())) << "one past the list names no device";
    EXPECT_FALSE(output.IsOpen());
    list->Release();
}

TEST_F(SoundDeviceListTest, IsEmptyWithoutAnAudioDriver)
{
    // The driver name has to be in place before the list is made; the dummy driver goes back
    // afterwards for later tests.
    testsupport::SetEnvironmentValue("SDL_AUDIODRIVER", "kelvara-no-such-driver");
    auto* list = new QlnSoundDeviceList;
    EXPECT_EQ(list->Count(), 0);
    EXPECT_TRUE(AudioLibrary().failed);
    list->Release();
    testsupport::SetEnvironmentValue("SDL_AUDIODRIVER", "dummy");
}

} // namespace
