// Reads parts of the 3D layer's state for tests whose files include engine/light.h, which
// cannot meet the layer's own light record in one file.
#pragma once

#include "render/matrix.h"

#include <cstdint>

class QlnDevice;

struct LayerLightProbe {
    bool enabled = false;
    int32_t type = 0; // 0 none, 1 point, 2 spot, 3 directional
    QlnColor ambient, diffuse, specular;
    QlnVector position, direction;
    float range = 0;
};

LayerLightProbe ProbeLayerLight(const QlnDevice& device, int32_t index);
