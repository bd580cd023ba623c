// QlnDrawBatch: device draws gathered for one OpenGL draw: their vertices one after another and
// 16-bit indices of separate triangles. Fans and strips are split into triangles in the order
// OpenGL gives them (the rasteriser's rounding depends on it); flat-shaded ones are turned, keeping
// the winding, so that each starts with the vertex a flat fan or strip takes its colour from
// (the first-vertex convention), and so are screen fans, as the rasteriser turns a fan drawn alone.
// Smooth lit fans keep the hub first: lit batches round differently from lone draws anyway (their
// vertices may be moved on the CPU), and the show's frames are drawn with that order. Lit vertices may be moved by an affine matrix on the way in,
// position and normal, so that draws with different world matrices can share a batch.
#pragma once

#include <cstdint>
#include <memory>

#include "render/matrix.h"
#include "render/vertex_formats.h"

enum class QlnPrimitive : int32_t { TriangleList, TriangleStrip, TriangleFan };

class QlnDrawBatch {
public:
    enum class Kind : uint8_t { None, Lit, Screen };
    static constexpr int32_t kMaxVertices = 65536; // what 16-bit indices reach
    static constexpr int32_t kMaxIndices = 3 * kMaxVertices;

    QlnDrawBatch();
    QlnDrawBatch(const QlnDrawBatch&) = delete;
    QlnDrawBatch& operator=(const QlnDrawBatch&) = delete;

    Kind GetKind() const { return kind_; }
    bool Empty() const { return indexCount_ == 0; }
    int32_t VertexCount() const { return vertexCount_; }
    // Device draws gathered, and the first one's primitive (a lone draw can be sent as it came).
    int32_t DrawCount() const { return drawCount_; }
    QlnPrimitive FirstPrimitive() const { return firstPrimitive_; }
    int32_t IndexCount() const { return indexCount_; }
    const uint16_t* Indices() const { return indices_.get(); }
    const LitVertex* LitVertices() const { return lit_.get(); }
    const QlnScreenVertex* ScreenVertices() const { return screen_.get(); }

    // Indices a draw of count vertices adds (0 for fewer than three).
    static int32_t IndexCountFor(QlnPrimitive primitive, int32_t count);
    // True when the draw fits beside what the batch holds.
    bool HasRoom(QlnPrimitive primitive, int32_t count) const;
    // True when p x m needs no division: the last column is 0, 0, 0, 1.
    static bool IsAffine(const QlnMatrix& m);

    // Adds a draw that HasRoom; an empty batch takes the draw's kind, a batch of the other kind
    // takes nothing. With a matrix (affine), positions and normals are multiplied by it.
    void AppendLit(QlnPrimitive primitive, const LitVertex* vertices, int32_t count, bool flat,
                   const QlnMatrix* transform);
    // Screen fans are split as flat ones, whatever flat says.
    void AppendScreen(QlnPrimitive primitive, const QlnScreenVertex* vertices, int32_t count, bool flat);
    // Moves every lit vertex gathered so far by the (affine) matrix.
    void TransformAll(const QlnMatrix& m);
    void Clear();

private:
    bool Accepts(Kind kind, QlnPrimitive primitive, int32_t count);
    void AppendIndices(QlnPrimitive primitive, int32_t count, bool flat);

    std::unique_ptr<LitVertex[]> lit_;
    std::unique_ptr<QlnScreenVertex[]> screen_;
    std::unique_ptr<uint16_t[]> indices_;
    Kind kind_ = Kind::None;
    int32_t vertexCount_ = 0;
    int32_t indexCount_ = 0;
    int32_t drawCount_ = 0;
    QlnPrimitive firstPrimitive_ = QlnPrimitive::TriangleList;
};
