#include "parts/distort_deform.h"

#include "engine/mesh.h"
#include "render/trigonometry.h"

#include <cmath>

namespace distort {
namespace {

// A wavelength whose divisor came out exactly 0 would divide by zero.
float SafeDivisor(float divisor) { return divisor == 0 ? 0.1f : divisor; }

} // namespace

DeformWaves WavesAt(float partTime)
{
    const float s = 0.075f * partTime;
    DeformWaves waves;
    waves.phase = 32 * Sine(0.005f * s) - 32;
    waves.amplitude = 0.14f * Sine(0.1f * s) + 0.1f;
    waves.cx = (Sine(0.23f * s) + 2) / SafeDivisor(3 * Sine(0.08f * s) + 5);
    waves.cy = (2 * Cosine(0.21f * s) + 4) / SafeDivisor(3.5f * Sine(0.04f * s) + 4);
    waves.cz = (3 * Sine(0.11f * s) + 6) / SafeDivisor(3 * Sine(0.063f * s) + 5);
    return waves;
}

float DisplacementFactor(const DeformWaves& waves, float x, float y, float z)
{
    const float a = waves.phase;
    return waves.amplitude
        * (Sine(z / waves.cz + 4.9f * a) + Sine(y / waves.cy + 2 * a) + Sine(x / waves.cx + 3.2f * a))
        + 1;
}

void Deform(QlnMesh* mesh, const float* restPositions, int32_t vertexCount, float partTime)
{
    const DeformWaves waves = WavesAt(partTime);
    for (int32_t i = 0; i < vertexCount && i < mesh->VertexCount(); ++i) {
        const float* rest = restPositions + 3 * i;
        const float m = DisplacementFactor(waves, rest[0], rest[1], rest[2]);
        LitVertex& vertex = mesh->Vertex(i);
        vertex.x = m * rest[0];
        vertex.y = m * rest[1];
        vertex.z = m * rest[2];
    }
    mesh->ComputeNormals();
}

} // namespace distort
