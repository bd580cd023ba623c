// QlnLwoPolygon and QlnLwoCurve: polygons and spline curves of an LWO object as plain records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct QlnLwoPolygon {
    std::vector<uint32_t> indices;
    // 1-based index into the object's surfaces; -1 until the surface word is read.
    int32_t surface = -1;
    std::vector<QlnLwoPolygon> details;

    int32_t VertexCount() const { return static_cast<int32_t>(indices.size()); }
};

// Calls add(a, b, c) for each triangle of the polygon's fan (first vertex, k, k + 1), in the
// polygon's order, whose three indices name points; a triangle stays as it is.
template <typename Add>
void QlnForEachFanTriangle(const QlnLwoPolygon& polygon, uint32_t pointCount, Add add)
{
    const std::vector<uint32_t>& v = polygon.indices;
    for (size_t k = 1; k + 1 < v.size(); ++k)
        if (v[0] < pointCount && v[k] < pointCount && v[k + 1] < pointCount)
            add(v[0], v[k], v[k + 1]);
}

struct QlnLwoCurve {
    std::vector<uint32_t> indices;
    int32_t surface = -1;
    uint32_t flags = 0;
};
