// QlnSoundDeviceList: the playback devices, for the setup dialog. An entry's position in the
// list is its device number. Empty when the audio layer is unusable.
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "platform/sound_device_info.h"

class QlnSoundDeviceList : public QlnObject {
public:
    // Loads the audio library and lists its devices in order, stopping at the first gap.
    QlnSoundDeviceList();

    int32_t Count() const { return devices_.Count(); }
    // The entry at index; the caller keeps 0 <= index < Count().
    QlnSoundDeviceInfo* Item(int32_t index) const { return devices_.At(index); }

private:
    QlnRefArray<QlnSoundDeviceInfo> devices_;
};
