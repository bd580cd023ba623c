// The 3D scene part's two rings of smoke puffs and its swaying background, as functions of the
// part's time: 64 puffs on a circle of radius 0.5 about the vertical axis, the lower ring at
// height 0.75 and the upper one at 1.8 a quarter turn ahead, their sizes a wave around the ring.
#pragma once

#include "render/matrix.h"

#include <cstdint>

namespace scene3d {

constexpr int32_t kPuffCount = 64;
constexpr float kPuffStep = 0.09817477042468103f; // pi / 32

QlnVector LowerPuffPosition(int32_t k, float t);
QlnVector UpperPuffPosition(int32_t k, float t);
// May turn negative (down to -0.19), which mirrors the quad.
float PuffSize(int32_t k, float t);

// The background's grey level (0.6 to 1) and how far it reaches past each side (0 to 32 pixels).
struct Sway {
    float brightness;
    float overhang;
};
Sway BackgroundSway(float t);

} // namespace scene3d
