#include "parts/octopussy_motion.h"

#include <cmath>

#include "render/trigonometry.h"

namespace octopussy {

QlnVector BallPath(float t)
{
    return {2.9f * Sine(0.01f * t), 2.4f * Cosine(0.023f * t), 7 * Cosine(0.017f * t) + 23.5f};
}

float DropAfter(float height, float d)
{
    const float lowered = height - 0.04f * d;
    return lowered < 0 ? 0 : lowered;
}

QlnVector TentaclePoint(const QlnVector& p, const QlnVector& n, int32_t age)
{
    const float depth = 0.3f + 0.095f * static_cast<float>(age);
    return {p.x - depth * n.x, p.y - depth * n.y, p.z - depth * n.z};
}

} // namespace octopussy
