// QlnSoundDeviceInfo: one playback device as the setup dialog lists it.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/object.h"

class QlnSoundDeviceInfo : public QlnObject {
public:
    // Keeps its own copy of description (none for null).
    QlnSoundDeviceInfo(const char* description, int32_t number) : number_(number)
    {
        if (!description)
            return;
        const size_t length = std::strlen(description) + 1;
        description_ = new (std::nothrow) char[length];
        if (description_)
            std::memcpy(description_, description, length);
    }
    ~QlnSoundDeviceInfo() override { delete[] description_; }

    // The device's name as the audio layer gives it, or null.
    const char* Description() const { return description_; }
    // The number that selects this device when output starts.
    int32_t Number() const { return number_; }

private:
    char* description_ = nullptr;
    int32_t number_;
};
