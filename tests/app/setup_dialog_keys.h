// How the setup dialog answers the keyboard and the close box, the same on every system: the
// cases each system's dialog test types into its real dialog.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/run_settings.h"

enum class SetupKey { Return, Escape, Tab, Space, AltS, AltX };
// How the dialog is closed after the keys: not at all, by its close box, or by a request to close
// from elsewhere (a window manager, a desktop's task bar).
enum class SetupClose { None, CloseBox, CloseRequest };

struct SetupKeyCase {
    const char* name;
    std::vector<SetupKey> keys;
    SetupClose close;
    RunSettings before;
    bool started; // the dialog ended with Start
    RunSettings after;
};

inline std::vector<SetupKeyCase> SetupKeyCases()
{
    using enum SetupKey;
    const RunSettings defaults;
    RunSettings devices; // the lists open on entry 0 whatever the record held
    devices.d3dDevice = 5;
    devices.soundDevice = 2;
    RunSettings kept;
    kept.windowMode = 1;
    kept.soundDevice = 3;
    // After Start comes "Autodetect Sound Device", then "Window Mode", then the Direct3D box.
    RunSettings ticked;
    ticked.autoDetectSound = 0;
    ticked.windowMode = 1;
    ticked.autoDetectD3D = 0;
    return {
        {"Return starts with the defaults", {Return}, SetupClose::None, devices, true, defaults},
        {"Escape exits", {Escape}, SetupClose::None, kept, false, kept},
        {"the close box exits", {}, SetupClose::CloseBox, kept, false, kept},
        {"a close request exits", {}, SetupClose::CloseRequest, kept, false, kept},
        {"Alt+X exits", {AltX}, SetupClose::None, kept, false, kept},
        {"Tab follows the template order, Space ticks, Alt+S starts",
         {Tab, Space, Tab, Space, Tab, Space, AltS},
         SetupClose::None,
         defaults,
         true,
         ticked},
        {"Return from a check box starts without ticking it",
         {Tab, Return},
         SetupClose::None,
         defaults,
         true,
         defaults},
    };
}

inline void ExpectSetupSettings(const RunSettings& s, const RunSettings& expected)
{
    EXPECT_EQ(s.d3dDevice, expected.d3dDevice);
    EXPECT_EQ(s.soundDevice, expected.soundDevice);
    EXPECT_EQ(s.autoDetectD3D, expected.autoDetectD3D);
    EXPECT_EQ(s.autoDetectSound, expected.autoDetectSound);
    EXPECT_EQ(s.windowMode, expected.windowMode);
    EXPECT_EQ(s.logFile, expected.logFile);
    EXPECT_EQ(s.noSound, expected.noSound);
}
