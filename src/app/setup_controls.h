// SetupControls: the state of the setup dialog's controls, and how it comes from and goes
// back to the run settings. Kept apart from the toolkit so that it can be checked alone.
#pragma once

#include <cstdint>

#include "app/run_settings.h"

struct SetupControls {
    int32_t d3dSelection = -1;   // selected entry of the Direct3D device box; -1 for none
    int32_t soundSelection = -1; // selected entry of the sound device box; -1 for none
    bool autoDetectD3D = false;
    bool autoDetectSound = false;
    bool noSound = false;
    bool windowMode = false;
    bool logFile = false;
};

// The controls as the dialog opens: entry 0 of each non-empty list selected (the settings'
// device indices are not shown), the boxes ticked as the settings say.
SetupControls InitialSetupControls(const RunSettings& settings, int32_t d3dCount, int32_t soundCount);
// What Start stores: both selections and every box (ticked is 1, else 0).
void StoreSetupControls(const SetupControls& controls, RunSettings& settings);
