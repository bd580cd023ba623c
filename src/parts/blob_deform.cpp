#include "parts/blob_deform.h"

#include <algorithm>
#include <cmath>

#include "render/trigonometry.h"

namespace blob {

namespace {

// The divisors stretch the waves along each axis; a divisor of exactly 0 is nudged off it.
float NonZero(float divisor) { return divisor == 0 ? divisor + 0.1f : divisor; }

} // namespace

Waves WavesAt(float t)
{
    const float b = 0.075f * t;
    Waves waves;
    waves.F = 32 * Sine(0.005f * b) + 64;
    waves.C = NonZero((6 * Sine(0.11f * b) + 7) / (4 * Sine(0.063f * b) + 5));
    waves.D = NonZero((4 * Cosine(0.21f * b) + 5) / (5.5f * Sine(0.04f * b) + 6));
    waves.E = NonZero((3 * Sine(0.23f * b) + 4) / (6 * Cosine(0.08f * b) + 7));
    waves.G = 0.2f * Sine(0.1f * b) + 0.4f;
    return waves;
}

QlnVector Heave(const QlnVector& p, const Waves& w)
{
    const float f = 1 + w.G * (Sine(4.9f * w.F + p.z / w.C) + Sine(2 * w.F + p.y / w.D) + Sine(3.2f * w.F + p.x / w.E));
    return {p.x * f, p.y * f, p.z * f};
}

QlnVector DriftPosition(float t) { return {1.9f * Sine(0.01f * t), 1.4f * Cosine(0.023f * t), -2}; }

int32_t SpriteCount(int32_t vertexCount)
{
    const int32_t covered = std::clamp(vertexCount, 0, kSpriteVertexLimit);
    return (covered + kSpriteStride - 1) / kSpriteStride;
}

} // namespace blob
