#include "parts/cube_words.h"

#include "overlay/random_signed.h"
#include "render/trigonometry.h"

#include <cmath>

namespace cube {

namespace {

constexpr float kWordDepth = 24;

// y = yScale R + yShift, then x = xScale R + xShift, each R a fresh draw.
QlnVector Jump(float yScale, float yShift, float xScale, float xShift)
{
    const float y = yScale * RandomSigned() + yShift;
    const float x = xScale * RandomSigned() + xShift;
    return {x, y, kWordDepth};
}

} // namespace

void WordGreyLevels(float t, float out[kWordCount])
{
    out[0] = (Sine(0.02f * (t + 64)) + 1) * 0.5f;
    out[1] = (Cosine(0.03f * t) + 1) * 0.5f;
    out[2] = (Cosine(0.05f * (t + 19)) + 1) * 0.5f;
    out[3] = (Sine(0.025f * (t + 129)) + 1) * 0.5f;
}

bool StepWords(Words& words, float dt)
{
    words.timer += 0.01f * dt;
    if (!(words.timer > 0.025f))
        return false;
    words.positions[0] = Jump(8, -100, 10, 0);
    words.positions[1] = Jump(12, -80, 6, 32);
    words.positions[2] = Jump(4, -60, 12, -32);
    words.positions[3] = Jump(9, -40, 8, -50);
    words.timer = 0;
    return true;
}

} // namespace cube
