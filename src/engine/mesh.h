// QlnMesh: the node kind that draws triangles: lit vertices, faces that each point at a
// surface, the mesh's own surfaces, a scale with its channel, an optional morph, and two
// callbacks through which an effect draws around the mesh. Drawn in two passes (opaque, then
// additive) through one batch buffer shared by every mesh.
#pragma once

#include "engine/node.h"
#include "render/vertex_formats.h"

#include <cstdint>

class QlnMorph;
class QlnSurface;

// One triangle: three vertex indices, per-corner texture coordinates (used when the surface
// asks for them) and its surface, which the mesh's or the scene's surface list owns.
struct QlnFace {
    int32_t index0 = 0, index1 = 0, index2 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0, u2 = 0, v2 = 0;
    QlnSurface* surface = nullptr;
};

// Mesh flag bits.
constexpr int32_t kQlnMeshNoFog = 1;
constexpr int32_t kQlnMeshHidden = 2;
constexpr int32_t kQlnMeshCullSphere = 4; // skip the mesh when its bounding sphere is not visible
constexpr int32_t kQlnMeshNoZBuffer = 8;

class QlnMesh : public QlnNode {
public:
    static constexpr const char* kTypeName = "qln3d_mesh";
    // Vertices per draw call: a batch is drawn when it holds this many, or when the surface changes.
    static constexpr int32_t kBatchLimit = 600;
    // Size of the one batch buffer all meshes share; a batch uses at most kBatchLimit of it.
    static constexpr int32_t kBatchCapacity = 900;

    using DrawCallback = void (*)(QlnMesh* mesh, int32_t pass);

    QlnMesh();
    ~QlnMesh() override;

    // A new vertex is at the origin with normal (0, 0, 1), opaque white, u = v = 0.
    static LitVertex NewVertex();

    // Replace the vertex or face block; a block that cannot be allocated leaves a count of 0.
    bool AllocateVertices(int32_t count);
    bool AllocateFaces(int32_t count);
    bool Allocate(int32_t vertexCount, int32_t faceCount);

    int32_t VertexCount() const { return vertexCount_; }
    LitVertex& Vertex(int32_t index) { return vertices_[index]; }
    const LitVertex& Vertex(int32_t index) const { return vertices_[index]; }
    int32_t FaceCount() const { return faceCount_; }
    QlnFace& Face(int32_t index) { return faces_[index]; }
    const QlnFace& Face(int32_t index) const { return faces_[index]; }

    bool AddSurface(QlnSurface* surface);
    int32_t SurfaceCount() const { return surfaces_.Count(); }
    QlnSurface* Surface(int32_t index) const { return surfaces_.At(index); }
    // The first surface whose name matches without regard to case, or null.
    QlnSurface* FindSurface(const char* name) const;

    int32_t Flags() const { return flags_; }
    void SetFlags(int32_t flags) { flags_ = flags; }
    const QlnVector& Pivot() const { return pivot_; }
    void SetPivot(const QlnVector& pivot) { pivot_ = pivot; }
    const QlnVector& Scale() const { return scale_; }
    void SetScale(const QlnVector& scale) { scale_ = scale; }
    QlnKeyframes* ScaleChannel() const { return scaleChannel_.Get(); }
    void SetScaleChannel(QlnKeyframes* channel) { scaleChannel_.Set(channel); }
    QlnMorph* Morph() const { return morph_.Get(); }
    // Holds a reference to the morph (or none); the morph holds one to this mesh in turn.
    void SetMorph(QlnMorph* morph);
    const QlnMatrix& WorldMatrix() const { return world_; }
    float BoundingRadius() const { return boundingRadius_; }
    void SetBoundingRadius(float radius) { boundingRadius_ = radius; }

    DrawCallback PreDrawCallback() const { return preDraw_; }
    void SetPreDrawCallback(DrawCallback callback) { preDraw_ = callback; }
    DrawCallback PostDrawCallback() const { return postDraw_; }
    void SetPostDrawCallback(DrawCallback callback) { postDraw_ = callback; }

    // Smooth normals: each vertex gets the average of the unit normals of its faces.
    void ComputeNormals();
    // The largest absolute coordinate of any vertex (a per-axis extent, not a distance).
    void ComputeBound();

    int32_t GetType() const override { return kQlnNodeMesh; }
    // Scale, position, rotation from their channels, then the morph.
    void Animate(float time) override;
    // world = R x S x T x parent, then the children with the world matrix.
    void Transform(const QlnMatrix& parent) override;
    // Pass 0 draws the faces of non-additive surfaces, pass 1 the additive ones without depth writes.
    void Render(int32_t pass) override;
    void RenderAll() override;

private:
    bool IsOutsideView() const;
    void DrawFaces(int32_t pass) const;

    int32_t flags_ = 0;
    int32_t vertexCount_ = 0;
    LitVertex* vertices_ = nullptr;
    int32_t faceCount_ = 0;
    QlnFace* faces_ = nullptr;
    float* normalCounts_ = nullptr;
    QlnRefArray<QlnSurface> surfaces_;
    QlnRef<QlnMorph> morph_;
    QlnMatrix world_;
    QlnVector pivot_;
    QlnVector scale_{1, 1, 1};
    QlnRef<QlnKeyframes> scaleChannel_;
    float boundingRadius_ = 1;
    DrawCallback preDraw_ = nullptr;
    DrawCallback postDraw_ = nullptr;
};
