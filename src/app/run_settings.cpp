#include "app/run_settings.h"

int32_t SoundDeviceNumber(const RunSettings& settings) { return settings.autoDetectSound ? -1 : settings.soundDevice; }

bool UsesDefaultD3DDevice(const RunSettings& settings, int32_t d3dCount)
{
    return settings.autoDetectD3D || settings.d3dDevice < 0 || settings.d3dDevice >= d3dCount;
}
