#include "app/run_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSettingsTest, DefaultsStartAutoDetectedFullScreenWithSound)
{
    const RunSettings settings;
    EXPECT_EQ(settings.d3dDevice, 0);
    EXPECT_EQ(settings.soundDevice, 0);
    EXPECT_EQ(settings.autoDetectD3D, 1);
    EXPECT_EQ(settings.autoDetectSound, 1);
    EXPECT_EQ(settings.windowMode, 0);
    EXPECT_EQ(settings.logFile, 0);
    EXPECT_EQ(settings.noSound, 0);
}

TEST(RunSettingsTest, SoundDeviceNumberIsMinusOneWhenAutoDetected)
{
    struct Case {
        uint8_t autoDetect;
        int32_t chosen;
        int32_t number;
    };
    for (const Case c : {Case{1, 2, -1}, Case{0, 2, 2}, Case{0, 0, 0}, Case{0, -1, -1}}) {
        RunSettings settings;
        settings.autoDetectSound = c.autoDetect;
        settings.soundDevice = c.chosen;
        EXPECT_EQ(SoundDeviceNumber(settings), c.number) << int(c.autoDetect) << " " << c.chosen;
    }
}

TEST(RunSettingsTest, TheDefaultDisplayStandsInForAChoiceThatNamesNoEntry)
{
    struct Case {
        uint8_t autoDetect;
        int32_t chosen;
        int32_t count;
        bool useDefault;
    };
    for (const Case c :
         {Case{1, 0, 2, true}, Case{0, 1, 2, false}, Case{0, 0, 1, false}, Case{0, -1, 0, true}, Case{0, 2, 2, true}}) {
        RunSettings settings;
        settings.autoDetectD3D = c.autoDetect;
        settings.d3dDevice = c.chosen;
        EXPECT_EQ(UsesDefaultD3DDevice(settings, c.count), c.useDefault)
            << int(c.autoDetect) << " " << c.chosen << " of " << c.count;
    }
}

} // namespace
