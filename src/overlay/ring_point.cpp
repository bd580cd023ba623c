#include "overlay/ring_point.h"

#include <cmath>

#include "render/trigonometry.h"

QlnVector RingPoint(float a, float b)
{
    constexpr float kWobble = 0.06284f;
    constexpr float kTwoPi = 6.28318530718f;
    const float theta = b * kTwoPi / 100.0f;
    const float radius = 40.0f
        * (1.0f + 0.2f * Cosine(4.0f * a) * Cosine(kWobble * (3.0f * b - 40.0f * a))
           + 0.2f * Sine(5.0f * a) * Cosine(kWobble * (2.0f * b - 60.0f * a)));
    return {radius * Cosine(theta), radius * Sine(theta), 0.0f};
}
