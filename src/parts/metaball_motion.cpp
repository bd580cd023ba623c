#include "parts/metaball_motion.h"

#include <cmath>

#include "render/target_size.h"
#include "render/trigonometry.h"

namespace metaball {

QlnVector BallPosition(int32_t i, float phase)
{
    const float n = static_cast<float>(kBallCount);
    const float k = static_cast<float>(i);
    return {0.5f * Sine(0.15f * k * phase), 0.5f * Sine((0.25f * n - 0.23f * k) * phase),
            0.5f * Sine((0.05f * n + 0.26f * k) * phase)};
}

Backdrop BackdropAt(float partTime)
{
    const float w = (Cosine(0.025f * partTime) + 1) * 16;
    const float grey = (Sine(0.02f * partTime) + 1) * 0.2f + 0.6f;
    return {-w, kQlnTargetWidth + w, grey};
}

} // namespace metaball
