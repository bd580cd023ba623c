// The cube part's lattice: one cell made of the first eight triangles of each of three beam
// meshes, repeated at every integer offset of a 9 x 9 x 9 block around the camera's cell.
#pragma once

#include "render/matrix.h"
#include "render/vertex_formats.h"

#include <cstdint>

class QlnMesh;

namespace cube {

constexpr int32_t kMeshCount = 3;
constexpr int32_t kTrianglesPerMesh = 8;
constexpr int32_t kCellVertexCount = kMeshCount * 3 * kTrianglesPerMesh; // 72
constexpr int32_t kBlockCells = 9; // per axis: the camera's cell and four each side

// The offset of the block's first cell: each camera coordinate truncated toward zero, minus 4.
QlnVector CellBase(const QlnVector& cameraPosition);

// One cell's triangles: the vertices to draw and the mesh positions they start from.
struct Cell {
    LitVertex vertices[kCellVertexCount];
    QlnVector positions[kCellVertexCount];
    int32_t count = 0; // vertices in use, a multiple of 3
};

// Makes every cell vertex opaque white at the origin with normal (0, 0, 1), as before the
// first frame.
void ClearCell(Cell& cell);
// Takes triangles 0 to 7 of each mesh (x, y, z; a null mesh gives none): their positions and
// per-corner coordinates, normal (0, 0, -1). A mesh with fewer triangles gives what it has; a
// triangle naming a vertex the mesh does not have is left out.
void GatherCell(const QlnMesh* const meshes[kMeshCount], Cell& cell);
// Puts the cell's triangles at offset o.
void PlaceCell(Cell& cell, const QlnVector& offset);

} // namespace cube
