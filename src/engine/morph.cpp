#include "engine/morph.h"

#include "engine/mesh.h"

#include <new>

QlnMorph::QlnMorph() = default;

QlnMorph::~QlnMorph() { delete[] rest_; }

bool QlnMorph::Setup(QlnMesh* mesh, QlnMesh* target, int32_t flags)
{
    if (!mesh || !target || target->VertexCount() < mesh->VertexCount())
        return false;
    const int32_t count = mesh->VertexCount();
    LitVertex* rest = count > 0 ? new (std::nothrow) LitVertex[count] : nullptr;
    if (count > 0 && !rest)
        return false;
    for (int32_t i = 0; i < count; ++i)
        rest[i] = mesh->Vertex(i);
    delete[] rest_;
    rest_ = rest;
    restCount_ = count;
    mesh_.Set(mesh);
    target_.Set(target);
    flags_ = flags;
    return true;
}

void QlnMorph::Update(float time)
{
    QlnEvaluateScalar(amountChannel_.Get(), time, amount_);
    QlnMesh* mesh = mesh_.Get();
    if (!mesh)
        return;
    // The mesh may have been reallocated since set-up; blend only what both blocks still hold.
    int32_t count = restCount_ < mesh->VertexCount() ? restCount_ : mesh->VertexCount();
    if (target_->VertexCount() < count)
        count = target_->VertexCount();
    for (int32_t i = 0; i < count; ++i) {
        const LitVertex& rest = rest_[i];
        const LitVertex& goal = target_->Vertex(i);
        LitVertex& vertex = mesh->Vertex(i);
        vertex.x = rest.x + (goal.x - rest.x) * amount_;
        vertex.y = rest.y + (goal.y - rest.y) * amount_;
        vertex.z = rest.z + (goal.z - rest.z) * amount_;
    }
    if (flags_ & kQlnMorphRecomputeNormals)
        mesh->ComputeNormals();
}
