#include "parts/distort_phrases.h"

#include "overlay/random_signed.h"
#include "render/trigonometry.h"

#include <cmath>

namespace distort {
namespace {

constexpr const char* kTexts[kPhraseCount] = {
    "dig deeper",     "into your grave ",  "deeper and deeper", "reach your dead soul",
    "try to release", "release your soul", "be divine",         "be your god",
};

// Where each phrase's jitter is centred and how far it strays, and the phase of its depth swing.
struct Placement {
    float xSpread, xCentre, ySpread, yCentre, depthPhase;
};

constexpr Placement kPlacements[kPhraseCount] = {
    {6, 140, 2, -100, 0},   {4, 112, 1, -80, 10.3f}, {5, -32, 2, -60, 20.6f},  {7, -50, 1, -40, 30.9f},
    {6, 0, 2, 100, 40.12f}, {5, 32, 1, 80, 50.15f},  {7, -132, 2, 60, 60.17f}, {4, -180, 1, 40, 70.2f},
};

constexpr float kJitterRate = 0.01f;    // per timer unit
constexpr float kJitterPeriod = 0.025f; // so a new placement every 2.5 units

} // namespace

const char* PhraseText(int32_t phrase) { return kTexts[phrase]; }

float PhraseBrightness(int32_t phrase, float t)
{
    float f = 0;
    switch (phrase) {
    case 0: f = Sine(0.02f * (t + 64)); break;
    case 1: f = Cosine(0.03f * t); break;
    case 2: f = Cosine(0.05f * (t + 19)); break;
    case 3: f = Sine(0.025f * (t + 129)); break;
    case 4: f = Cosine(0.01f * (t + 164)); break;
    case 5: f = Sine(0.015f * t); break;
    case 6: f = Sine(0.07f * (t + 219)); break;
    default: f = Sine(0.028f * (t + 4129)); break;
    }
    return 0.4f * (f + 1);
}

void Phrases::Advance(float t, float delta)
{
    jitterClock_ += kJitterRate * delta;
    if (jitterClock_ > kJitterPeriod) {
        Place(t);
        jitterClock_ = 0;
    }
}

void Phrases::Place(float t)
{
    const float s = 0.01f * t;
    for (int32_t i = 0; i < kPhraseCount; ++i) {
        const Placement& p = kPlacements[i];
        const float y = p.ySpread * RandomSigned() + p.yCentre;
        const float x = p.xSpread * RandomSigned() + p.xCentre;
        positions_[i] = {x, y, 70 * Sine(s + p.depthPhase) + 64};
    }
}

} // namespace distort
