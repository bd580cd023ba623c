#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/surface.h"

#include "engine_test_util.h"

#include <gtest/gtest.h>

namespace {

QlnVector PositionOf(const LitVertex& v) { return {v.x, v.y, v.z}; }

QlnVector NormalOf(const LitVertex& v) { return {v.nx, v.ny, v.nz}; }

void SetPosition(LitVertex& v, const QlnVector& p)
{
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
}

} // namespace

TEST(Mesh, AllocatesNewVerticesAndEmptyFaces)
{
    QlnMesh mesh;
    EXPECT_STREQ(mesh.Name(), "qln3d_mesh");
    EXPECT_EQ(mesh.GetType(), kQlnNodeMesh);
    EXPECT_FLOAT_EQ(mesh.BoundingRadius(), 1);
    ASSERT_TRUE(mesh.Allocate(2, 3));
    EXPECT_EQ(mesh.VertexCount(), 2);
    EXPECT_EQ(mesh.FaceCount(), 3);
    ExpectVectorNear(NormalOf(mesh.Vertex(1)), {0, 0, 1}, 0);
    EXPECT_EQ(mesh.Vertex(1).color, 0xFFFFFFFFu);
    EXPECT_EQ(mesh.Face(2).index2, 0);
    EXPECT_EQ(mesh.Face(2).surface, nullptr);
}

TEST(Mesh, NormalsOfASingleTriangleUseTheEdgesLeavingCornerOne)
{
    QlnMesh mesh;
    mesh.Allocate(3, 1);
    SetPosition(mesh.Vertex(0), {0, 0, 0});
    SetPosition(mesh.Vertex(1), {1, 0, 0});
    SetPosition(mesh.Vertex(2), {0, 1, 0});
    mesh.Face(0) = QlnFace{0, 1, 2};
    mesh.ComputeNormals();
    for (int32_t i = 0; i < 3; ++i)
        ExpectVectorNear(NormalOf(mesh.Vertex(i)), {0, 0, -1});
}

// Shared vertices average the unit normals of their faces without renormalising; a vertex of
// no face and a degenerate face contribute nothing.
TEST(Mesh, NormalsAverageUnitFaceNormals)
{
    QlnMesh mesh;
    mesh.Allocate(6, 3);
    const QlnVector positions[] = {{0, 0, 0}, {5, 0, 0}, {0, 3, 0}, {0, 0, 7}, {9, 9, 9}, {2, 0, 0}};
    for (int32_t i = 0; i < 6; ++i)
        SetPosition(mesh.Vertex(i), positions[i]);
    mesh.Face(0) = QlnFace{0, 1, 2}; // in the xy plane, normal -z
    mesh.Face(1) = QlnFace{0, 3, 1}; // in the xz plane, normal -y
    mesh.Face(2) = QlnFace{0, 5, 1}; // no area
    mesh.ComputeNormals();
    ExpectVectorNear(NormalOf(mesh.Vertex(0)), {0, -1.0f / 3, -1.0f / 3});
    ExpectVectorNear(NormalOf(mesh.Vertex(2)), {0, 0, -1});
    ExpectVectorNear(NormalOf(mesh.Vertex(3)), {0, -1, 0});
    ExpectVectorNear(NormalOf(mesh.Vertex(4)), {0, 0, 0});
}

TEST(Mesh, BoundIsTheLargestAbsoluteCoordinate)
{
    QlnMesh mesh;
    mesh.ComputeBound();
    EXPECT_EQ(mesh.BoundingRadius(), 1.1754944e-38f);
    mesh.Allocate(2, 0);
    SetPosition(mesh.Vertex(0), {3, -4, 0});
    SetPosition(mesh.Vertex(1), {1, 1, 1});
    mesh.ComputeBound();
    EXPECT_FLOAT_EQ(mesh.BoundingRadius(), 4);
}

TEST(Mesh, SurfacesAreOwnedAndFoundByNameWithoutCase)
{
    auto* surface = new QlnSurface("Chrome");
    {
        QlnMesh mesh;
        mesh.AddSurface(surface);
        EXPECT_EQ(surface->RefCount(), 2);
        EXPECT_EQ(mesh.FindSurface("chROME"), surface);
        EXPECT_EQ(mesh.FindSurface("glass"), nullptr);
        EXPECT_EQ(mesh.FindSurface(nullptr), nullptr);
    }
    EXPECT_EQ(surface->RefCount(), 1);
    surface->Release();
}

TEST(Mesh, AnimateTakesScaleFromItsChannelAndComposesRotationScaleTranslation)
{
    QlnMesh mesh;
    QlnKeyframes* scale = MakeConstantChannel({2, 1, 1});
    mesh.SetScaleChannel(scale);
    scale->Release();
    mesh.SetRotation({0, 0, 1.5707964f});
    mesh.SetPosition({0, 0, 3});
    mesh.Animate(0);
    mesh.Transform(Identity());
    ExpectVectorNear(TransformPoint({1, 0, 0}, mesh.WorldMatrix()), {0, 1, 3});
    ExpectVectorNear(TransformPoint({0, 1, 0}, mesh.WorldMatrix()), {-2, 0, 3});
}

TEST(Morph, BlendsPositionsFromTheRestShapeTowardTheTarget)
{
    auto* mesh = new QlnMesh;
    auto* target = new QlnMesh;
    mesh->Allocate(2, 0);
    target->Allocate(3, 0);
    SetPosition(mesh->Vertex(0), {0, 0, 0});
    SetPosition(mesh->Vertex(1), {2, 4, 6});
    mesh->Vertex(1).u = 0.25f;
    SetPosition(target->Vertex(0), {10, -10, 4});
    SetPosition(target->Vertex(1), {0, 0, 0});

    auto* morph = new QlnMorph;
    ASSERT_TRUE(morph->Setup(mesh, target, 0));
    QlnKeyframes* amount = MakeConstantChannel({0.5f});
    morph->SetAmountChannel(amount);
    amount->Release();
    mesh->SetMorph(morph);
    mesh->Animate(3);
    ExpectVectorNear(PositionOf(mesh->Vertex(0)), {5, -5, 2});
    ExpectVectorNear(PositionOf(mesh->Vertex(1)), {1, 2, 3});
    EXPECT_EQ(mesh->Vertex(1).u, 0.25f);
    ExpectVectorNear(NormalOf(mesh->Vertex(0)), {0, 0, 1}, 0);

    // The blend starts from the rest copy every time, not from the last result.
    morph->SetAmountChannel(nullptr);
    morph->SetAmount(1);
    morph->Update(0);
    ExpectVectorNear(PositionOf(mesh->Vertex(1)), {0, 0, 0});

    // The morph and the mesh hold each other; breaking the cycle lets both go.
    mesh->SetMorph(nullptr);
    morph->Release();
    mesh->Release();
    target->Release();
}

TEST(Morph, SetupRefusesMissingOrSmallerTargets)
{
    QlnMesh mesh, target;
    mesh.Allocate(3, 0);
    target.Allocate(2, 0);
    QlnMorph morph;
    EXPECT_FALSE(morph.Setup(nullptr, &target, 0));
    EXPECT_FALSE(morph.Setup(&mesh, nullptr, 0));
    EXPECT_FALSE(morph.Setup(&mesh, &target, 0));
    EXPECT_EQ(morph.Mesh(), nullptr);
    EXPECT_EQ(mesh.RefCount(), 1);
}

TEST(Morph, RecomputesNormalsWhenAsked)
{
    auto* mesh = new QlnMesh;
    auto* target = new QlnMesh;
    for (QlnMesh* m : {mesh, target}) {
        m->Allocate(3, 1);
        m->Face(0) = QlnFace{0, 1, 2};
        SetPosition(m->Vertex(1), {1, 0, 0});
    }
    SetPosition(mesh->Vertex(2), {0, 1, 0});
    SetPosition(target->Vertex(2), {0, 0, 1});
    auto* morph = new QlnMorph;
    morph->Setup(mesh, target, kQlnMorphRecomputeNormals);
    morph->SetAmount(1);
    morph->Update(0);
    ExpectVectorNear(NormalOf(mesh->Vertex(0)), {0, 1, 0});
    morph->Release();
    mesh->Release();
    target->Release();
}
