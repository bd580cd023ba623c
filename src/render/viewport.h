// QlnViewport: the rectangle of the logical target that drawing and clearing are confined to.
#pragma once

#include <cstdint>

struct QlnViewport {
    int32_t x = 0, y = 0;           // top-left corner in target pixels (y grows downward)
    int32_t width = 0, height = 0;  // in target pixels
    float minZ = 0.0f, maxZ = 1.0f; // depth range the 0..1 projected depth is mapped into
    bool operator==(const QlnViewport&) const = default;
};
