// The distort part's vertex displacement: every vertex of the object is pushed in or out along
// the line from the mesh's origin by a sum of three sine waves across its rest position, whose
// amplitude, wavelengths and phase drift with the part's time.
#pragma once

#include <cstdint>

class QlnMesh;

namespace distort {

// The wave parameters at one part time.
struct DeformWaves {
    float phase = 0;     // A
    float amplitude = 0; // g
    float cx = 1, cy = 1, cz = 1;
};

DeformWaves WavesAt(float partTime);
// How far a rest position is scaled: 1 + g (sin(z / cz + 4.9 A) + sin(y / cy + 2 A) + sin(x / cx + 3.2 A)).
float DisplacementFactor(const DeformWaves& waves, float x, float y, float z);
// Writes each vertex's rest position (x, y, z triples, one per vertex) scaled by its factor into
// the mesh, then recomputes its normals. The result never depends on the previous frame.
void Deform(QlnMesh* mesh, const float* restPositions, int32_t vertexCount, float partTime);

} // namespace distort
