// The lightball's capsule: a tube of radius 0.5 along z with a cone at each end, and the radial
// texture mapping that slides a light picture over it. Pure geometry, no device.
#pragma once

#include "render/vertex_formats.h"

#include <cstdint>

namespace lightball {

// Segments around the capsule: angle i * pi / 32.
constexpr int32_t kSegments = 64;
constexpr float kRadius = 0.5f;
constexpr float kWallEnd = 6.0f; // the wall runs from z -6 to 6
constexpr float kApex = 8.7f;    // the cone tips at z -8.7 and 8.7

// The texture point the capsule's axis maps to.
struct TexCentre {
    float u = 0.5f, v = 0.5f;
};

// The centre for texture phase a: on a Lissajous path inside 0.05 .. 0.95.
TexCentre TexCentreAt(float a);

// Maps a direction (x, y) around the axis to u, v: k = 1 / (3 |(x, y)| + 1), u = x k + centre u,
// v = y k + centre v. A unit direction lands on the circle of radius 0.25 around the centre.
void TexCoord(float x, float y, const TexCentre& centre, float& u, float& v);

// The near cone's triangle i (rim i + 1, rim i, apex at z -8.7).
void NearCapTriangle(int32_t i, const TexCentre& centre, uint32_t colour, LitVertex out[3]);
// The far cone's triangle i (rim i, rim i + 1, apex at z 8.7).
void FarCapTriangle(int32_t i, const TexCentre& centre, uint32_t colour, LitVertex out[3]);
// Wall segment j as a four-vertex fan from z -6 to 6; both rims share their texture coordinates.
void WallQuad(int32_t j, const TexCentre& centre, uint32_t colour, LitVertex out[4]);

} // namespace lightball
