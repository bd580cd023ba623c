#include "overlay/ring_point.h"

#include <cmath>

QlnVector RingPoint(float a, float b)
{
    constexpr float kWobble = 0.06284f;
    constexpr float kTwoPi = 6.28318530718f;
    const float theta = b * kTwoPi / 100.0f;
    const float radius = 40.0f
        * (1.0f + 0.2f * std::cos(4.0f * a) * std::cos(kWobble * (3.0f * b - 40.0f * a))
           + 0.2f * std::sin(5.0f * a) * std::cos(kWobble * (2.0f * b - 60.0f * a)));
    return {radius * std::cos(theta), radius * std::sin(theta), 0.0f};
}
