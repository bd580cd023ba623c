#include "parts/scene3d_puffs.h"

#include <cmath>

#include "render/trigonometry.h"

namespace scene3d {
namespace {

constexpr float kHalfPi = 1.5707963267948966f;
constexpr float kRadius = 0.5f;

float RingAngle(int32_t k, float t) { return static_cast<float>(k) * kPuffStep + 0.01f * t; }

} // namespace

QlnVector LowerPuffPosition(int32_t k, float t)
{
    const float a = RingAngle(k, t);
    return {kRadius * Sine(a), 0.75f, kRadius * Sine(a + kHalfPi)};
}

QlnVector UpperPuffPosition(int32_t k, float t)
{
    const float a = RingAngle(k, t);
    return {kRadius * Cosine(a), 1.8f, kRadius * Cosine(a + kHalfPi)};
}

float PuffSize(int32_t k, float t)
{
    return 0.2f * Sine(0.03f * t + static_cast<float>(k) * kPuffStep + kHalfPi) + 0.01f;
}

Sway BackgroundSway(float t) { return {(Sine(0.02f * t) + 1) * 0.2f + 0.6f, (Cosine(0.025f * t) + 1) * 16}; }

} // namespace scene3d
