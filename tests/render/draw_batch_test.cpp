// The batch's index lists (fans and strips split so that each triangle starts with the vertex
// a flat-shaded primitive takes its colour from), its room, and its moving of lit vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/draw_batch.h"

namespace {

std::vector<LitVertex> Numbered(int32_t count)
{
    std::vector<LitVertex> vertices(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        vertices[static_cast<size_t>(i)].color = static_cast<uint32_t>(i);
    return vertices;
}

std::vector<uint16_t> IndicesOf(const QlnDrawBatch& batch)
{
    return {batch.Indices(), batch.Indices() + batch.IndexCount()};
}

struct SplitCase {
    const char* name;
    QlnPrimitive primitive;
    bool flat;
    int32_t count;
    std::vector<uint16_t> indices;
};

class DrawBatchSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Triangle i of a fan is (0, i+1, i+2) and takes vertex i+1's colour when flat; of a strip
// (i, i+1, i+2), every other one turned over, taking vertex i's colour. Rotating a triangle
// keeps its winding.
TEST_P(DrawBatchSplitTest, GivesTrianglesInOpenGLsOrderOrStartingWithTheirColourVertex)
{
    const SplitCase& c = GetParam();
    QlnDrawBatch batch;
    const std::vector<LitVertex> vertices = Numbered(c.count);
    batch.AppendLit(c.primitive, vertices.data(), c.count, c.flat, nullptr);
    EXPECT_EQ(IndicesOf(batch), c.indices);
    EXPECT_EQ(batch.IndexCount(), QlnDrawBatch::IndexCountFor(c.primitive, c.count));
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, DrawBatchSplitTest,
    ::testing::Values(SplitCase{"fan", QlnPrimitive::TriangleFan, false, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
                      SplitCase{"flatFan", QlnPrimitive::TriangleFan, true, 5, {1, 2, 0, 2, 3, 0, 3, 4, 0}},
                      SplitCase{"strip", QlnPrimitive::TriangleStrip, false, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
                      SplitCase{"flatStrip", QlnPrimitive::TriangleStrip, true, 5, {0, 1, 2, 1, 3, 2, 2, 3, 4}},
                      SplitCase{"list", QlnPrimitive::TriangleList, true, 6, {0, 1, 2, 3, 4, 5}},
                      SplitCase{"listWithALeftOver", QlnPrimitive::TriangleList, false, 5, {0, 1, 2}},
                      SplitCase{"flatTriangleFan", QlnPrimitive::TriangleFan, true, 3, {1, 2, 0}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// A fan drawn alone reaches the rasteriser that way under the first-vertex convention, smooth or flat.
TEST(DrawBatchTest, SplitsScreenFansStartingAtTheFirstRimVertex)
{
    QlnScreenVertex fan[5] = {};
    QlnDrawBatch batch;
    batch.AppendScreen(QlnPrimitive::TriangleFan, fan, 5, false);
    batch.AppendScreen(QlnPrimitive::TriangleFan, fan, 3, true);
    EXPECT_EQ(IndicesOf(batch), (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 3, 4, 0, 6, 7, 5}));
}

TEST(DrawBatchTest, LaterDrawsIndexTheirOwnVerticesAfterTheEarlierOnes)
{
    QlnDrawBatch batch;
    const std::vector<LitVertex> fan = Numbered(4);
    const std::vector<LitVertex> list = Numbered(3);
    batch.AppendLit(QlnPrimitive::TriangleFan, fan.data(), 4, false, nullptr);
    batch.AppendLit(QlnPrimitive::TriangleList, list.data(), 3, false, nullptr);
    EXPECT_EQ(IndicesOf(batch), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    ASSERT_EQ(batch.VertexCount(), 7);
    EXPECT_EQ(batch.LitVertices()[6].color, 2u);

    batch.Clear();
    EXPECT_TRUE(batch.Empty());
    batch.AppendLit(QlnPrimitive::TriangleList, list.data(), 3, false, nullptr);
    EXPECT_EQ(IndicesOf(batch), (std::vector<uint16_t>{0, 1, 2}));
}

TEST(DrawBatchTest, TakesOneKindOfVertexAndNothingPastItsRoom)
{
    QlnDrawBatch batch;
    const QlnScreenVertex quad[4] = {};
    const std::vector<LitVertex> lit = Numbered(3);
    batch.AppendScreen(QlnPrimitive::TriangleFan, quad, 4, false);
    batch.AppendLit(QlnPrimitive::TriangleList, lit.data(), 3, false, nullptr);
    EXPECT_EQ(batch.GetKind(), QlnDrawBatch::Kind::Screen);
    EXPECT_EQ(batch.VertexCount(), 4);
    batch.AppendScreen(QlnPrimitive::TriangleFan, quad, 2, false);
    EXPECT_EQ(batch.VertexCount(), 4) << "fewer than three vertices draw nothing";

    batch.Clear();
    const std::vector<LitVertex> big = Numbered(QlnDrawBatch::kMaxVertices);
    batch.AppendLit(QlnPrimitive::TriangleFan, big.data(), QlnDrawBatch::kMaxVertices - 4, false, nullptr);
    EXPECT_TRUE(batch.HasRoom(QlnPrimitive::TriangleStrip, 4));
    EXPECT_FALSE(batch.HasRoom(QlnPrimitive::TriangleList, 5));
    batch.AppendLit(QlnPrimitive::TriangleList, big.data(), 5, false, nullptr);
    EXPECT_EQ(batch.VertexCount(), QlnDrawBatch::kMaxVertices - 4) << "a draw without room is refused whole";
    batch.AppendLit(QlnPrimitive::TriangleStrip, big.data(), 4, false, nullptr);
    EXPECT_EQ(batch.VertexCount(), QlnDrawBatch::kMaxVertices);
    EXPECT_EQ(*std::max_element(batch.Indices(), batch.Indices() + batch.IndexCount()), QlnDrawBatch::kMaxVertices - 1)
        << "indices reach the top";
}

// Positions take the translation, normals only the 3 x 3 block (not renormalised, as the
// shader does not either); colour and coordinates pass unchanged.
TEST(DrawBatchTest, MovesPositionsAndNormalsByTheMatrix)
{
    QlnMatrix m;
    RotationXYZ(m, 0.3f, -0.7f, 1.1f);
    for (int i : {0, 1, 2})
        m.m[i] *= 2.0f; // a non-uniform scale along x
    m.m[12] = 5.0f;
    m.m[13] = -3.0f;
    m.m[14] = 0.25f;
    const LitVertex in[3] = {{1, 2, 3, 0, 0, 1, 0xFF102030u, 0.5f, 0.25f},
                             {-1, 0.5f, 2, 1, 0, 0, 0x80FFFFFFu, 1, 0},
                             {0, 0, 0, 0, 1, 0, 0xFF000000u, 0, 1}};
    QlnDrawBatch batch;
    batch.AppendLit(QlnPrimitive::TriangleList, in, 3, false, &m);
    for (int32_t i = 0; i < 3; ++i) {
        const LitVertex& out = batch.LitVertices()[i];
        const QlnVector p = TransformPoint({in[i].x, in[i].y, in[i].z}, m);
        const QlnVector n = TransformNormal({in[i].nx, in[i].ny, in[i].nz}, m);
        EXPECT_NEAR(out.x, p.x, 1e-5f);
        EXPECT_NEAR(out.y, p.y, 1e-5f);
        EXPECT_NEAR(out.z, p.z, 1e-5f);
        EXPECT_NEAR(out.nx, n.x, 1e-5f);
        EXPECT_NEAR(out.ny, n.y, 1e-5f);
        EXPECT_NEAR(out.nz, n.z, 1e-5f);
        EXPECT_EQ(out.color, in[i].color);
        EXPECT_EQ(out.u, in[i].u);
        EXPECT_EQ(out.v, in[i].v);
    }
    QlnMatrix projective = m;
    EXPECT_TRUE(QlnDrawBatch::IsAffine(m));
    projective.m[11] = 1.0f;
    EXPECT_FALSE(QlnDrawBatch::IsAffine(projective));
}

} // namespace
