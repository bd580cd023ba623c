#include "platform/sound_device_list.h"

#include <SDL.h>

#include "platform/audio_library.h"

QlnSoundDeviceList::QlnSoundDeviceList()
{
    if (!LoadAudioLibrary())
        return;
    for (int32_t number = 0;; ++number) {
        const char* description = SDL_GetAudioDeviceName(number, 0);
        if (!description)
            break;
        auto* info = new (std::nothrow) QlnSoundDeviceInfo(description, number);
        if (!info)
            break;
        devices_.Append(info);
        info->Release();
    }
}
