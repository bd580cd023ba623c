// The metaball part's animation: where each ball is at a phase, and the pulsing background's
// span and brightness at a time of the part.
#pragma once

#include "render/matrix.h"

#include <cstdint>

namespace metaball {

constexpr int32_t kBallCount = 9;

// Ball i (0..8) at phase t, in the generator's surface space: every coordinate 0.5 sin(f t).
QlnVector BallPosition(int32_t i, float phase);

struct Backdrop {
    float left, right; // x of the picture's edges in target pixels: it overhangs the target by w
    float grey;        // brightness, 0.6 to 1.0
};

// The background at partTime p: w = (cos(0.025 p) + 1) 16 each side, grey (sin(0.02 p) + 1) 0.2 + 0.6.
Backdrop BackdropAt(float partTime);

} // namespace metaball
