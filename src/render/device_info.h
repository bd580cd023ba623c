// QlnDeviceInfo: one entry of the device list: a display with the renderer that draws on it.
#pragma once

#include <cstdint>

#include "platform/object.h"

class QlnDeviceInfo : public QlnNamedObject {
public:
    QlnDeviceInfo(const char* name, int32_t index) : QlnNamedObject(name), index_(index) {}
    // The display number the device opens on.
    int32_t Index() const { return index_; }

private:
    int32_t index_;
};
