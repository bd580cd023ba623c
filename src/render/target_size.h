// The logical target the show draws in: every host asks the device for it, the overlay and the
// parts lay out in it, and the layer scales it to the real drawable or the captured frame.
#pragma once

#include <cstdint>

constexpr int32_t kQlnTargetWidth = 640;
constexpr int32_t kQlnTargetHeight = 480;
