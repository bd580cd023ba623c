#include "parts/cube_lattice.h"

#include "engine/mesh.h"

#include <algorithm>

namespace cube {

namespace {

bool HasVertices(const QlnMesh& mesh, const QlnFace& face)
{
    const int32_t count = mesh.VertexCount();
    return face.index0 >= 0 && face.index0 < count && face.index1 >= 0 && face.index1 < count && face.index2 >= 0
        && face.index2 < count;
}

void TakeCorner(Cell& cell, const LitVertex& source, float u, float v)
{
    LitVertex& vertex = cell.vertices[cell.count];
    vertex.u = u;
    vertex.v = v;
    vertex.nx = 0;
    vertex.ny = 0;
    vertex.nz = -1;
    cell.positions[cell.count] = {source.x, source.y, source.z};
    ++cell.count;
}

} // namespace

QlnVector CellBase(const QlnVector& cameraPosition)
{
    return {static_cast<float>(static_cast<int32_t>(cameraPosition.x)) - 4,
            static_cast<float>(static_cast<int32_t>(cameraPosition.y)) - 4,
            static_cast<float>(static_cast<int32_t>(cameraPosition.z)) - 4};
}

void ClearCell(Cell& cell)
{
    for (LitVertex& vertex : cell.vertices)
        vertex = QlnMesh::NewVertex();
    cell.count = 0;
}

void GatherCell(const QlnMesh* const meshes[kMeshCount], Cell& cell)
{
    cell.count = 0;
    for (int32_t m = 0; m < kMeshCount; ++m) {
        const QlnMesh* mesh = meshes[m];
        if (mesh == nullptr)
            continue;
        const int32_t triangles = std::min(mesh->FaceCount(), kTrianglesPerMesh);
        for (int32_t n = 0; n < triangles; ++n) {
            const QlnFace& face = mesh->Face(n);
            if (!HasVertices(*mesh, face))
                continue;
            TakeCorner(cell, mesh->Vertex(face.index0), face.u0, face.v0);
            TakeCorner(cell, mesh->Vertex(face.index1), face.u1, face.v1);
            TakeCorner(cell, mesh->Vertex(face.index2), face.u2, face.v2);
        }
    }
}

void PlaceCell(Cell& cell, const QlnVector& offset)
{
    for (int32_t i = 0; i < cell.count; ++i) {
        cell.vertices[i].x = cell.positions[i].x + offset.x;
        cell.vertices[i].y = cell.positions[i].y + offset.y;
        cell.vertices[i].z = cell.positions[i].z + offset.z;
    }
}

} // namespace cube
