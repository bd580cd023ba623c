// QlnDeviceList: the rendering devices the setup dialog offers, one per display.
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "render/device_info.h"

class QlnDeviceList : public QlnObject {
public:
    // Lists every display, named after the renderer ("<display>: <renderer>" when there are
    // several); empty when there is no video.
    QlnDeviceList();

    int32_t Count() const { return items_.Count(); }
    // The entry at index, or null when index is out of range.
    QlnDeviceInfo* Item(int32_t index) const;

private:
    QlnRefArray<QlnDeviceInfo> items_;
};
