#include "app/setup_controls.h"

#include <gtest/gtest.h>

namespace {

TEST(SetupDialogControlsTest, OpensOnEntryZeroOfEachListWithTheBoxesFromTheSettings)
{
    RunSettings settings;
    settings.d3dDevice = 3;
    settings.soundDevice = 2;
    settings.autoDetectD3D = 0;
    settings.windowMode = 1;
    settings.logFile = 1;
    const SetupControls controls = InitialSetupControls(settings, 4, 3);
    EXPECT_EQ(controls.d3dSelection, 0);
    EXPECT_EQ(controls.soundSelection, 0);
    EXPECT_FALSE(controls.autoDetectD3D);
    EXPECT_TRUE(controls.autoDetectSound);
    EXPECT_FALSE(controls.noSound);
    EXPECT_TRUE(controls.windowMode);
    EXPECT_TRUE(controls.logFile);
}

TEST(SetupDialogControlsTest, AnEmptyListHasNoSelection)
{
    const SetupControls controls = InitialSetupControls(RunSettings{}, 0, 0);
    EXPECT_EQ(controls.d3dSelection, -1);
    EXPECT_EQ(controls.soundSelection, -1);
}

TEST(SetupDialogControlsTest, StartStoresEverySelectionAndBox)
{
    SetupControls controls;
    controls.d3dSelection = 1;
    controls.soundSelection = -1;
    controls.autoDetectD3D = false;
    controls.autoDetectSound = true;
    controls.noSound = true;
    controls.windowMode = true;
    controls.logFile = false;
    RunSettings settings;
    settings.logFile = 1;
    StoreSetupControls(controls, settings);
    EXPECT_EQ(settings.d3dDevice, 1);
    EXPECT_EQ(settings.soundDevice, -1);
    EXPECT_EQ(settings.autoDetectD3D, 0);
    EXPECT_EQ(settings.autoDetectSound, 1);
    EXPECT_EQ(settings.noSound, 1);
    EXPECT_EQ(settings.windowMode, 1);
    EXPECT_EQ(settings.logFile, 0);
}

TEST(SetupDialogControlsTest, UnchangedControlsGiveBackTheDefaults)
{
    const RunSettings defaults;
    RunSettings settings;
    StoreSetupControls(InitialSetupControls(defaults, 2, 1), settings);
    EXPECT_EQ(settings.d3dDevice, 0);
    EXPECT_EQ(settings.soundDevice, 0);
    EXPECT_EQ(settings.autoDetectD3D, 1);
    EXPECT_EQ(settings.autoDetectSound, 1);
    EXPECT_EQ(settings.windowMode, 0);
    EXPECT_EQ(settings.noSound, 0);
}

} // namespace
