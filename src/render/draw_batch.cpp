#include "render/draw_batch.h"

QlnDrawBatch::QlnDrawBatch()
    : lit_(new LitVertex[kMaxVertices]), screen_(new QlnScreenVertex[kMaxVertices]), indices_(new uint16_t[kMaxIndices])
{
}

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
    if (!transform) {
        for (int32_t i = 0; i < count; ++i)
            out[i] = vertices[i];
    } else {
        const float* m = transform->m;
        for (int32_t i = 0; i < count; ++i) {
            const LitVertex& v = vertices[i];
            out[i] = v;
            out[i].x = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
            out[i].y = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
            out[i].z = v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14];
            out[i].nx = v.nx * m[0] + v.ny * m[4] + v.nz * m[8];
            out[i].ny = v.nx * m[1] + v.ny * m[5] + v.nz * m[9];
            out[i].nz = v.nx * m[2] + v.ny * m[6] + v.nz * m[10];
        }
    }
    AppendIndices(primitive, count, flat);
}

void QlnDrawBatch::AppendScreen(QlnPrimitive primitive, const QlnScreenVertex* vertices, int32_t count, bool flat)
{
    if (!Accepts(Kind::Screen, primitive, count))
        return;
    QlnScreenVertex* out = screen_.get() + vertexCount_;
    for (int32_t i = 0; i < count; ++i)
        out[i] = vertices[i];
    AppendIndices(primitive, count, flat);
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
    vertexCount_ += count;
    indexCount_ += n;
}

void QlnDrawBatch::Clear()
{
    kind_ = Kind::None;
    vertexCount_ = 0;
    indexCount_ = 0;
}
