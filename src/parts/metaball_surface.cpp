#include "parts/metaball_surface.h"

#include "parts/marching_cubes_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kNoVertex = -1;

// Where edge e keeps its vertex: in the slice of x (false) or x + 1 (true), at grid point
// (y + dy, z + dz) of that slice, in field 0 (+x), 1 (+z) or 2 (+y).
struct EdgeSlot {
    bool nextSlice;
    int dy, dz, field;
};
constexpr EdgeSlot kEdgeSlots[12] = {
    {false, 0, 0, 0}, {true, 0, 0, 1},  {false, 0, 1, 0}, {false, 0, 0, 1}, {false, 1, 0, 0}, {true, 1, 0, 1},
    {false, 1, 1, 0}, {false, 1, 0, 1}, {false, 0, 0, 2}, {true, 0, 0, 2},  {true, 0, 1, 2},  {false, 0, 1, 2},
};

} // namespace

void MetaballSurface::Setup(int32_t count, int32_t size)
{
    ballCount = count;
    gridSize = size;
    halfGrid = size / 2;
    sliceSize = size * size;
    sliceStride = 3 * sliceSize;
    rowStride = 3 * size;
    const size_t points = static_cast<size_t>(sliceSize) * size;

    triangles = std::make_unique<MetaballTriangle[]>(kMaxTriangles);
    vertices = std::make_unique<MetaballVertex[]>(kMaxVertices);
    ballGrid = std::make_unique<QlnVector[]>(count);
    balls = std::make_unique<QlnVector[]>(count);
    values = std::make_unique<float[]>(points);
    evaluated = std::make_unique<uint8_t[]>(points);
    edgeCache = std::make_unique<int32_t[]>(2 * static_cast<size_t>(sliceStride));
    std::fill_n(edgeCache.get(), 2 * sliceStride, kNoVertex);
    triangleCount = vertexCount = 0;
}

void MetaballSurface::Polygonise()
{
    const size_t points = static_cast<size_t>(sliceSize) * gridSize;
    std::memset(evaluated.get(), 0, points);
    std::memset(values.get(), 0, points * sizeof(float));
    // Both slices start empty, so no entry left from the previous pass is taken for this one.
    std::fill_n(edgeCache.get(), 2 * sliceStride, kNoVertex);
    triangleCount = vertexCount = 0;
    truncated_ = false;

    for (int32_t b = 0; b < ballCount; ++b)
        ballGrid[b] = (balls[b] + QlnVector{1, 1, 1}) * static_cast<float>(halfGrid);
    EvaluateField();
    March();
}

void MetaballSurface::EvaluateField()
{
    for (int32_t b = 0; b < ballCount; ++b)
        EvaluateBox(ballGrid[b]);
}

void MetaballSurface::EvaluateBox(const QlnVector& centre)
{
    auto range = [&](float c, int32_t& low, int32_t& high) {
        const int32_t cell = static_cast<int32_t>(c); // truncates toward zero
        low = std::clamp(cell - influence, 0, gridSize - 1);
        high = std::clamp(cell + influence, 0, gridSize - 1);
    };
    int32_t x0, x1, y0, y1, z0, z1;
    range(centre.x, x0, x1);
    range(centre.y, y0, y1);
    range(centre.z, z0, z1);
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t z = z0; z <= z1; ++z) {
                const int32_t i = x * sliceSize + y * gridSize + z;
                if (evaluated[i])
                    continue;
                values[i] = FieldAt(x, y, z);
                evaluated[i] = 1;
            }
}

float MetaballSurface::FieldAt(int32_t x, int32_t y, int32_t z) const
{
    float sum = 0;
    for (int32_t k = 0; k < ballCount; ++k) {
        const float dx = x - ballGrid[k].x, dy = y - ballGrid[k].y, dz = z - ballGrid[k].z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (d2 == 0)
            return std::numeric_limits<float>::infinity();
        sum += 1 / d2;
    }
    return sum;
}

void MetaballSurface::March()
{
    int32_t current = 0, next = sliceStride;
    for (int32_t x = 0; x < gridSize - 1; ++x) {
        for (int32_t y = 0; y < gridSize - 1; ++y)
            for (int32_t z = 0; z < gridSize - 1; ++z) {
                const int32_t i = x * sliceSize + y * gridSize + z;
                if (!evaluated[i])
                    continue;
                evaluated[i] = 0;
                if (!ProcessCell(x, y, z, current, next)) {
                    truncated_ = true;
                    return;
                }
            }
        std::fill_n(edgeCache.get() + current, sliceStride, kNoVertex);
        std::swap(current, next);
    }
}

// Returns false, adding nothing, when the cell might not fit in the arrays.
bool MetaballSurface::ProcessCell(int32_t x, int32_t y, int32_t z, int32_t current, int32_t next)
{
    float corner[8];
    int cube = 0;
    for (int k = 0; k < 8; ++k) {
        const int* o = kCornerOffsets[k];
        corner[k] = values[(x + o[0]) * sliceSize + (y + o[1]) * gridSize + (z + o[2])];
        if (corner[k] > threshold)
            cube |= 1 << k;
    }
    const int mask = kMarchingCubes.edges[cube];
    if (mask == 0)
        return true;
    if (vertexCount + 12 > kMaxVertices || triangleCount + 5 > kMaxTriangles)
        return false;

    for (int e = 0; e < 12; ++e)
        if (mask & (1 << e))
            cubeEdges[e] = EdgeVertex(e, x, y, z, corner, current, next);
    const int8_t* row = kMarchingCubes.triangles[cube];
    for (int t = 0; row[t] != -1; t += 3)
        triangles[triangleCount++] = {static_cast<uint16_t>(cubeEdges[row[t]]),
                                      static_cast<uint16_t>(cubeEdges[row[t + 1]]),
                                      static_cast<uint16_t>(cubeEdges[row[t + 2]])};
    return true;
}

int32_t MetaballSurface::EdgeVertex(int32_t edge, int32_t x, int32_t y, int32_t z, const float* corner, int32_t current,
                                    int32_t next)
{
    const EdgeSlot& slot = kEdgeSlots[edge];
    int32_t& entry =
        edgeCache[(slot.nextSlice ? next : current) + 3 * ((y + slot.dy) * gridSize + z + slot.dz) + slot.field];
    if (entry != kNoVertex)
        return entry;

    int a = kEdgeCorners[edge][0], b = kEdgeCorners[edge][1];
    const int axis = slot.field == 0 ? 0 : (slot.field == 1 ? 2 : 1);
    if (kCornerOffsets[a][axis] > kCornerOffsets[b][axis])
        std::swap(a, b); // a is the corner lower on the edge's axis
    float fraction = (threshold - corner[a]) / (corner[b] - corner[a]);
    if (!std::isfinite(fraction))
        fraction = std::isinf(corner[a]) ? 1.0f : 0.0f;

    const float step = 1.0f / static_cast<float>(halfGrid);
    float p[3];
    for (int c = 0; c < 3; ++c)
        p[c] = -1.0f + static_cast<float>((c == 0 ? x : c == 1 ? y : z) + kCornerOffsets[a][c]) * step;
    p[axis] += step * fraction;

    MetaballVertex& v = vertices[vertexCount];
    v = {0, 0, 0, p[0], p[1], p[2]};
    entry = vertexCount++;
    return entry;
}

void MetaballSurface::ComputeFieldNormals()
{
    for (int32_t i = 0; i < vertexCount; ++i) {
        MetaballVertex& v = vertices[i];
        QlnVector sum{};
        for (int32_t k = 0; k < ballCount; ++k) {
            const QlnVector d = QlnVector{v.x, v.y, v.z} - balls[k];
            const float d2 = Dot(d, d);
            if (d2 > 0)
                sum = sum + d * (1.0f / (d2 * d2));
        }
        const float length = Length(sum);
        const QlnVector n = length > 0 && std::isfinite(length) ? sum * (1.0f / length) : QlnVector{0, 1, 0};
        v.nx = n.x, v.ny = n.y, v.nz = n.z;
    }
}
