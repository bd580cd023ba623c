#include "engine/mesh.h"

#include "engine/morph.h"
#include "engine/surface.h"
#include "render/device.h"

#include <cmath>
#include <initializer_list>
#include <new>

namespace {

// The one batch every mesh draws through. Built on first use and reused, so drawing allocates
// nothing; callbacks may draw other meshes because a batch never spans a callback.
LitVertex* SharedBatch()
{
    static LitVertex* batch = [] {
        static LitVertex block[QlnMesh::kBatchCapacity];
        for (LitVertex& vertex : block)
            vertex = QlnMesh::NewVertex();
        return block;
    }();
    return batch;
}

} // namespace

QlnMesh::QlnMesh() : QlnNode(kTypeName) { SetIdentity(world_); }

QlnMesh::~QlnMesh()
{
    morph_.Set(nullptr);
    scaleChannel_.Set(nullptr);
    delete[] vertices_;
    delete[] normalCounts_;
    delete[] faces_;
}

LitVertex QlnMesh::NewVertex()
{
    LitVertex vertex;
    vertex.nz = 1;
    vertex.color = 0xFFFFFFFFu;
    return vertex;
}

bool QlnMesh::AllocateVertices(int32_t count)
{
    delete[] vertices_;
    delete[] normalCounts_;
    vertices_ = nullptr;
    normalCounts_ = nullptr;
    vertexCount_ = 0;
    if (count <= 0)
        return count == 0;
    vertices_ = new (std::nothrow) LitVertex[count];
    normalCounts_ = new (std::nothrow) float[count]();
    if (!vertices_ || !normalCounts_) {
        delete[] vertices_;
        delete[] normalCounts_;
        vertices_ = nullptr;
        normalCounts_ = nullptr;
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
        vertices_[i] = NewVertex();
    vertexCount_ = count;
    return true;
}

bool QlnMesh::AllocateFaces(int32_t count)
{
    delete[] faces_;
    faces_ = nullptr;
    faceCount_ = 0;
    if (count <= 0)
        return count == 0;
    faces_ = new (std::nothrow) QlnFace[count];
    if (!faces_)
        return false;
    faceCount_ = count;
    return true;
}

bool QlnMesh::Allocate(int32_t vertexCount, int32_t faceCount)
{
    const bool vertices = AllocateVertices(vertexCount);
    const bool faces = AllocateFaces(faceCount);
    return vertices && faces;
}

bool QlnMesh::AddSurface(QlnSurface* surface) { return surfaces_.Append(surface); }

QlnSurface* QlnMesh::FindSurface(const char* name) const { return QlnFindByName(surfaces_, name); }

void QlnMesh::SetMorph(QlnMorph* morph) { morph_.Set(morph); }

void QlnMesh::ComputeNormals()
{
    if (vertexCount_ < 1 || faceCount_ < 1)
        return;
    for (int32_t i = 0; i < vertexCount_; ++i) {
        vertices_[i].nx = vertices_[i].ny = vertices_[i].nz = 0;
        normalCounts_[i] = 0;
    }
    for (int32_t f = 0; f < faceCount_; ++f) {
        const int32_t corners[3] = {faces_[f].index0, faces_[f].index1, faces_[f].index2};
        const LitVertex& a = vertices_[corners[0]];
        const LitVertex& b = vertices_[corners[1]];
        const LitVertex& c = vertices_[corners[2]];
        // The two edges leaving corner 1.
        QlnVector normal;
        Cross(normal, QlnVector{a.x - b.x, a.y - b.y, a.z - b.z}, QlnVector{c.x - b.x, c.y - b.y, c.z - b.z});
        const float length = Length(normal);
        if (length > 0)
            normal = normal * (1 / length);
        for (int32_t index : corners) {
            vertices_[index].nx += normal.x;
            vertices_[index].ny += normal.y;
            vertices_[index].nz += normal.z;
            normalCounts_[index] += 1;
        }
    }
    // Averages of unit normals, deliberately not renormalised.
    for (int32_t i = 0; i < vertexCount_; ++i) {
        if (normalCounts_[i] == 0)
            continue;
        vertices_[i].nx /= normalCounts_[i];
        vertices_[i].ny /= normalCounts_[i];
        vertices_[i].nz /= normalCounts_[i];
    }
}

void QlnMesh::ComputeBound()
{
    float bound = 1.1754944e-38f;
    for (int32_t i = 0; i < vertexCount_; ++i) {
        const LitVertex& v = vertices_[i];
        for (float coordinate : {v.x, v.y, v.z})
            if (std::fabs(coordinate) > bound)
                bound = std::fabs(coordinate);
    }
    boundingRadius_ = bound;
}

void QlnMesh::Animate(float time)
{
    QlnEvaluateVector(scaleChannel_.Get(), time, scale_);
    AnimatePositionAndRotation(time);
    if (morph_)
        morph_->Update(time);
}

void QlnMesh::Transform(const QlnMatrix& parent)
{
    QlnMatrix local;
    ComposeLocal(local, scale_);
    MultiplyAffine(world_, local, parent);
    TransformChildren(world_);
}

bool QlnMesh::IsOutsideView() const
{
    float largest = scale_.x;
    if (scale_.y > largest)
        largest = scale_.y;
    if (scale_.z > largest)
        largest = scale_.z;
    return !QlnDevice::Current()->IsSphereVisible(boundingRadius_ * largest, QlnVector{0, 0, 0});
}

void QlnMesh::Render(int32_t pass)
{
    SharedBatch();
    QlnDevice* device = QlnDevice::Current();
    if ((flags_ & kQlnMeshHidden) || !device)
        return;
    device->PushState();
    if (flags_ & kQlnMeshNoFog)
        device->SetMode(RenderMode::Fog, kFogOff);
    device->SetWorldMatrix(world_);
    if (!((flags_ & kQlnMeshCullSphere) && IsOutsideView())) {
        if (preDraw_)
            preDraw_(this, pass);
        if (flags_ & kQlnMeshNoZBuffer)
            device->SetMode(RenderMode::ZBuffer, kZBufferOff);
        if (pass == 1)
            device->SetMode(RenderMode::ZWrite, kZWriteOff);
        // The faces are only drawn: a frame the device does not draw skips them.
        if (device->IsDrawing())
            DrawFaces(pass);
        if (postDraw_)
            postDraw_(this, pass);
    }
    device->PopState();
}

// Consecutive faces of one surface share a draw call of at most kBatchLimit vertices; a change
// of surface draws what is pending and applies the new surface.
void QlnMesh::DrawFaces(int32_t pass) const
{
    QlnDevice* device = QlnDevice::Current();
    LitVertex* batch = SharedBatch();
    const QlnSurface* current = nullptr;
    int32_t count = 0;
    for (int32_t f = 0; f < faceCount_; ++f) {
        const QlnFace& face = faces_[f];
        if (!face.surface || face.surface->IsAdditive() != (pass == 1))
            continue;
        if (face.surface != current) {
            if (count > 0)
                device->DrawTriangleList(batch, count);
            current = face.surface;
            current->Apply();
            count = 0;
        } else if (count == kBatchLimit) {
            device->DrawTriangleList(batch, count);
            count = 0;
        }
        batch[count] = vertices_[face.index0];
        batch[count + 1] = vertices_[face.index1];
        batch[count + 2] = vertices_[face.index2];
        if (current->Flags() & kQlnSurfaceFaceCoordinates) {
            batch[count].u = face.u0;
            batch[count].v = face.v0;
            batch[count + 1].u = face.u1;
            batch[count + 1].v = face.v1;
            batch[count + 2].u = face.u2;
            batch[count + 2].v = face.v2;
        }
        count += 3;
    }
    if (count > 0)
        device->DrawTriangleList(batch, count);
}

void QlnMesh::RenderAll()
{
    Render(0);
    Render(1);
}
