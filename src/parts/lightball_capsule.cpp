#include "parts/lightball_capsule.h"

#include <cmath>

#include "render/trigonometry.h"

namespace lightball {

namespace {

constexpr float kPi = 3.14159265358979f;

LitVertex MakeVertex(float x, float y, float z, float u, float v, uint32_t colour)
{
    return {x, y, z, 0, 0, -1, colour, u, v};
}

// The rim vertex at angle index i, at depth z.
LitVertex RimVertex(int32_t i, float z, const TexCentre& centre, uint32_t colour)
{
    const float angle = static_cast<float>(i) * kPi / 32.0f;
    const float x = Cosine(angle);
    const float y = Sine(angle);
    float u = 0, v = 0;
    TexCoord(x, y, centre, u, v);
    return MakeVertex(kRadius * x, kRadius * y, z, u, v, colour);
}

LitVertex ApexVertex(float z, const TexCentre& centre, uint32_t colour)
{
    return MakeVertex(0, 0, z, centre.u, centre.v, colour);
}

} // namespace

TexCentre TexCentreAt(float a) { return {0.45f * Cosine(0.813f * a) + 0.5f, 0.45f * Sine(1.324f * a) + 0.5f}; }

void TexCoord(float x, float y, const TexCentre& centre, float& u, float& v)
{
    const float k = 1.0f / (3.0f * std::sqrt(x * x + y * y) + 1.0f);
    u = x * k + centre.u;
    v = y * k + centre.v;
}

void NearCapTriangle(int32_t i, const TexCentre& centre, uint32_t colour, LitVertex out[3])
{
    out[0] = RimVertex(i + 1, -kWallEnd, centre, colour);
    out[1] = RimVertex(i, -kWallEnd, centre, colour);
    out[2] = ApexVertex(-kApex, centre, colour);
}

void FarCapTriangle(int32_t i, const TexCentre& centre, uint32_t colour, LitVertex out[3])
{
    out[0] = RimVertex(i, kWallEnd, centre, colour);
    out[1] = RimVertex(i + 1, kWallEnd, centre, colour);
    out[2] = ApexVertex(kApex, centre, colour);
}

void WallQuad(int32_t j, const TexCentre& centre, uint32_t colour, LitVertex out[4])
{
    out[0] = RimVertex(j, -kWallEnd, centre, colour);
    out[1] = RimVertex(j + 1, -kWallEnd, centre, colour);
    out[2] = RimVertex(j + 1, kWallEnd, centre, colour);
    out[3] = RimVertex(j, kWallEnd, centre, colour);
}

} // namespace lightball
