// Puts the audio layer back into its first state around each test, on SDL's dummy driver
// (which opens a device and pulls samples at the device rate) unless a driver is chosen.
#pragma once

#include <gtest/gtest.h>

#include "platform/audio_library.h"
#include "support/environment_value.h"

class AudioLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::SetEnvironmentValue("SDL_AUDIODRIVER", "dummy", false);
        SetAudioDecoderLibraryName(nullptr);
    }
    void TearDown() override { SetAudioDecoderLibraryName(nullptr); }
};
