#include "app/setup_controls.h"

SetupControls InitialSetupControls(const RunSettings& settings, int32_t d3dCount, int32_t soundCount)
{
    SetupControls controls;
    controls.d3dSelection = d3dCount > 0 ? 0 : -1;
    controls.soundSelection = soundCount > 0 ? 0 : -1;
    controls.autoDetectD3D = settings.autoDetectD3D != 0;
    controls.autoDetectSound = settings.autoDetectSound != 0;
    controls.noSound = settings.noSound != 0;
    controls.windowMode = settings.windowMode != 0;
    controls.logFile = settings.logFile != 0;
    return controls;
}

void StoreSetupControls(const SetupControls& controls, RunSettings& settings)
{
    settings.d3dDevice = controls.d3dSelection;
    settings.soundDevice = controls.soundSelection;
    settings.autoDetectD3D = controls.autoDetectD3D ? 1 : 0;
    settings.autoDetectSound = controls.autoDetectSound ? 1 : 0;
    settings.noSound = controls.noSound ? 1 : 0;
    settings.windowMode = controls.windowMode ? 1 : 0;
    settings.logFile = controls.logFile ? 1 : 0;
}
