#include "render/draw_batch.h"

QlnDrawBatch::QlnDrawBatch()
    : lit_(new LitVertex[kMaxVertices]), screen_(new QlnScreenVertex[kMaxVertices]), indices_(new uint16_t[kMaxIndices])
{}

namespace {

void Transform(LitVertex* vertices, int32_t count, const QlnMatrix& matrix)
{
    const float* m = matrix.m;
    for (int32_t i = 0; i < count; ++i) {
        LitVertex& v = vertices[i];
        const float x = v.x, y = v.y, z = v.z, nx = v.nx, ny = v.ny, nz = v.nz;
        v.x = x * m[0] + y * m[4] + z * m[8] + m[12];
        v.y = x * m[1] + y * m[5] + z * m[9] + m[13];
        v.z = x * m[2] + y * m[6] + z * m[10] + m[14];
        v.nx = nx * m[0] + ny * m[4] + nz * m[8];
        v.ny = nx * m[1] + ny * m[5] + nz * m[9];
        v.nz = nx * m[2] + ny * m[6] + nz * m[10];
    }
}

} // namespace

int32_t QlnDrawBatch::IndexCountFor(QlnPrimitive primitive, int32_t count)
{
    if (count < 3)
        return 0;
    return primitive == QlnPrimitive::TriangleList ? count / 3 * 3 : 3 * (count - 2);
}

bool QlnDrawBatch::HasRoom(QlnPrimitive primitive, int32_t count) const
{
    return count <= kMaxVertices - vertexCount_ && IndexCountFor(primitive, count) <= kMaxIndices - indexCount_;
}

bool QlnDrawBatch::IsAffine(const QlnMatrix& m)
{
    return m.m[3] == 0.0f && m.m[7] == 0.0f && m.m[11] == 0.0f && m.m[15] == 1.0f;
}

bool QlnDrawBatch::Accepts(Kind kind, QlnPrimitive primitive, int32_t count)
{
    if (count < 3 || !HasRoom(primitive, count) || (kind_ != Kind::None && kind_ != kind))
        return false;
    kind_ = kind;
    return true;
}

void QlnDrawBatch::AppendLit(QlnPrimitive primitive, const LitVertex* vertices, int32_t count, bool flat,
                             const QlnMatrix* transform)
{
    if (!Accepts(Kind::Lit, primitive, count))
        return;
    LitVertex* out = lit_.get() + vertexCount_;
    for (int32_t i = 0; i < count; ++i)
        out[i] = vertices[i];
    if (transform)
        Transform(out, count, *transform);
    AppendIndices(primitive, count, flat);
}

void QlnDrawBatch::TransformAll(const QlnMatrix& m)
{
    if (kind_ == Kind::Lit)
        Transform(lit_.get(), vertexCount_, m);
}

void QlnDrawBatch::AppendScreen(QlnPrimitive primitive, const QlnScreenVertex* vertices, int32_t count, bool flat)
{
    if (!Accepts(Kind::Screen, primitive, count))
        return;
    QlnScreenVertex* out = screen_.get() + vertexCount_;
    for (int32_t i = 0; i < count; ++i)
        out[i] = vertices[i];
    // A fan sent alone reaches the rasteriser as (i, i+1, 0) under the first-vertex convention,
    // flat or not; split so, a batch of screen fans draws the very pixels they draw alone.
    AppendIndices(primitive, count, flat || primitive == QlnPrimitive::TriangleFan);
}

void QlnDrawBatch::AppendIndices(QlnPrimitive primitive, int32_t count, bool flat)
{
    const auto first = static_cast<uint32_t>(vertexCount_);
    uint16_t* out = indices_.get() + indexCount_;
    auto at = [first](int32_t i) { return static_cast<uint16_t>(first + static_cast<uint32_t>(i)); };
    int32_t n = 0;
    switch (primitive) {
    case QlnPrimitive::TriangleList:
        for (; n < count / 3 * 3; ++n)
            out[n] = at(n);
        break;
    case QlnPrimitive::TriangleStrip:
        // Every other triangle of a strip is turned over: i+1, i, i+2 (flat: i, i+2, i+1).
        for (int32_t i = 0; i + 2 < count; ++i) {
            const int32_t odd = i & 1;
            const int32_t order[3] = {i + odd, i + 1 - odd, i + 2};
            const int32_t start = flat && odd ? 1 : 0;
            for (int32_t k = 0; k < 3; ++k)
                out[n++] = at(order[(start + k) % 3]);
        }
        break;
    case QlnPrimitive::TriangleFan:
        // 0, i, i+1 (flat: i, i+1, 0).
        for (int32_t i = 1; i + 1 < count; ++i) {
            const int32_t order[3] = {0, i, i + 1};
            const int32_t start = flat ? 1 : 0;
            for (int32_t k = 0; k < 3; ++k)
                out[n++] = at(order[(start + k) % 3]);
        }
        break;
    }
    if (drawCount_++ == 0)
        firstPrimitive_ = primitive;
    vertexCount_ += count;
    indexCount_ += n;
}

void QlnDrawBatch::Clear()
{
    kind_ = Kind::None;
    vertexCount_ = 0;
    indexCount_ = 0;
    drawCount_ = 0;
}
