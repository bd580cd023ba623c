// The twister's tube: 134 rings of 18 segments whose radius, sideways offset and texture twist
// ripple along its length with time. Pure geometry, no device.
#pragma once

#include "render/vertex_formats.h"

#include <cstdint>

namespace twister {

constexpr int32_t kRingCount = 134;
constexpr int32_t kSegmentCount = 18;

// The ripple of every ring at one moment, kept in double precision.
struct Rings {
    double offsetU[kRingCount] = {}; // texture twist
    double radius[kRingCount] = {};
    double centreX[kRingCount] = {}; // sideways offset
};

// The rings at partTime t.
void ComputeRings(float t, Rings& rings);

// The vertex of ring i at segment j (j = 18 closes the ring on segment 0): normal -z, opaque
// white, u = |j / 6 + twist| (three texture turns around), v = |6 i / 134| along the tube.
LitVertex TubeVertex(const Rings& rings, int32_t i, int32_t j);

} // namespace twister
