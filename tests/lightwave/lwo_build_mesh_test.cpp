#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "engine/texture.h"
#include "lightwave/cached_images.h"
#include "lightwave/lwo_reader.h"
#include "lightwave/texture_projection.h"
#include "support/lwob_writer.h"

namespace {

// A loader whose cache already holds a (texture-less) image under each given name, so
// textures resolve without a device or a file.
struct Images {
    QlnImageLoader* loader = NewImageLoader();
    std::vector<QlnImage*> images;
    explicit Images(std::initializer_list<const char*> names = {})
    {
        for (const char* name : names)
            images.push_back(AddCachedImage(loader, name));
    }
    ~Images() { ReleaseImageLoader(loader); }
};

struct Built {
    QlnMesh* mesh = new QlnMesh;
    bool ok = false;
    ~Built() { mesh->Release(); }
};

void Build(Built& out, const std::vector<uint8_t>& bytes, QlnScene* scene, QlnImageLoader* images,
           const char* path = "data\\test.lwo")
{
    QlnLwoReader* reader = new QlnLwoReader;
    reader->ReadMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), path);
    out.ok = reader->BuildMesh(out.mesh, scene, images);
    reader->Release();
}

LwobWriter Square()
{
    LwobWriter w;
    w.Begin("PNTS").Vec(-1, -1, 0).Vec(1, -1, 0).Vec(1, 1, 0).Vec(-1, 1, 0).End();
    return w;
}

// A square textured with one colour texture of the given projection and flags.
std::vector<uint8_t> TexturedSquare(const char* projection, uint16_t textureFlags, const char* image = "data\\wood.jpg")
{
    LwobWriter w = Square();
    w.Begin("SRFS").Str("Wood").End();
    w.Begin("POLS").Polygon({0, 1, 2}, 1).Polygon({0, 2, 3}, 1).End();
    w.Begin("SURF").Str("Wood");
    w.Begin("CTEX", true).Str(projection).End();
    w.Begin("TIMG", true).Str(image).End();
    w.Begin("TFLG", true).U16(textureFlags).End();
    w.Begin("TSIZ", true).Vec(2, 2, 2).End();
    w.End();
    return w.Bytes();
}

TEST(LwoBuildMesh, PolygonsBecomeFansOfTrianglesOnTheirSurfaces)
{
    LwobWriter w = Square();
    w.Begin("SRFS").Str("A").Str("B").End();
    w.Begin("POLS");
    w.Polygon({1, 2, 3, 0}, 0xFFFE).U16(1).Polygon({0, 1, 2}, 1); // quad on B with one detail
    w.Polygon({0, 1, 2}, 0);                                      // surface 0: no surface
    w.Polygon({0, 1, 2}, 3);                                      // past the surfaces: no surface
    w.Polygon({0, 1}, 1);                                         // a line: no triangle
    w.Polygon({0, 1, 9}, 1);                                      // an index past the points: no triangle
    w.Polygon({2, 3, 0}, 1);
    w.End();
    Images images;
    Built b;
    Build(b, w.Bytes(), nullptr, images.loader);
    ASSERT_TRUE(b.ok);
    ASSERT_EQ(b.mesh->VertexCount(), 4);
    EXPECT_FLOAT_EQ(b.mesh->Vertex(2).y, 1);
    ASSERT_EQ(b.mesh->FaceCount(), 5);
    // The quad: (first, 1, 2) then (first, 2, 3), both on B; its detail makes no triangle.
    const QlnFace& first = b.mesh->Face(0);
    const QlnFace& second = b.mesh->Face(1);
    EXPECT_EQ(std::vector<int32_t>({first.index0, first.index1, first.index2}), std::vector<int32_t>({1, 2, 3}));
    EXPECT_EQ(std::vector<int32_t>({second.index0, second.index1, second.index2}), std::vector<int32_t>({1, 3, 0}));
    ASSERT_NE(first.surface, nullptr);
    EXPECT_STREQ(first.surface->Name(), "B");
    EXPECT_EQ(second.surface, first.surface);
    EXPECT_EQ(b.mesh->Face(2).surface, nullptr);
    EXPECT_EQ(b.mesh->Face(3).surface, nullptr);
    EXPECT_EQ(b.mesh->Face(4).index0, 2);
    EXPECT_STREQ(b.mesh->Face(4).surface->Name(), "A");
    EXPECT_EQ(b.mesh->SurfaceCount(), 2);
    // Normals and bound were computed: the square lies in z = 0, one unit from its centre.
    EXPECT_FLOAT_EQ(std::fabs(b.mesh->Vertex(0).nz), 1); // every face of one winding
    EXPECT_FLOAT_EQ(b.mesh->BoundingRadius(), 1);
}

double FaceArea(const QlnMesh& mesh, const QlnFace& face)
{
    const LitVertex& a = mesh.Vertex(face.index0);
    const LitVertex& b = mesh.Vertex(face.index1);
    const LitVertex& c = mesh.Vertex(face.index2);
    QlnVector n;
    Cross(n, QlnVector{b.x - a.x, b.y - a.y, b.z - a.z}, QlnVector{c.x - a.x, c.y - a.y, c.z - a.z});
    return 0.5 * Length(n);
}

// Polygons of every size cover their whole area with n - 2 triangles of the fan from their first
// vertex, in order; a fan triangle with an index past the points is the only one left out.
TEST(LwoBuildMesh, FansCoverWholePolygons)
{
    struct Case {
        const char* what;
        int sides;
        int badIndexAt; // -1: none
        int triangles;
    };
    const Case cases[] = {
        {"triangle", 3, -1, 1},
        {"quad", 4, -1, 2},
        {"pentagon", 5, -1, 3},
        {"66-gon", 66, -1, 64},
        {"hexagon with a bad fourth index", 6, 3, 2},
    };
    for (const Case& c : cases) {
        LwobWriter w;
        w.Begin("PNTS");
        for (int i = 0; i < c.sides; ++i) {
            const double angle = 2 * M_PI * i / c.sides;
            w.Vec(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0);
        }
        w.End();
        std::vector<uint16_t> indices;
        for (int i = 0; i < c.sides; ++i)
            indices.push_back(static_cast<uint16_t>(i == c.badIndexAt ? 999 : i));
        w.Begin("SRFS").Str("A").End();
        w.Begin("POLS").U16(static_cast<uint16_t>(indices.size()));
        for (uint16_t index : indices)
            w.U16(index);
        w.U16(1).End();
        Images images;
        Built b;
        Build(b, w.Bytes(), nullptr, images.loader);
        std::vector<std::vector<int32_t>> expected, made;
        for (int k = 1; k + 1 < c.sides; ++k)
            if (k != c.badIndexAt && k + 1 != c.badIndexAt)
                expected.push_back({0, k, k + 1});
        double area = 0;
        for (int32_t f = 0; f < b.mesh->FaceCount(); ++f) {
            const QlnFace& face = b.mesh->Face(f);
            made.push_back({face.index0, face.index1, face.index2});
            area += FaceArea(*b.mesh, face);
        }
        EXPECT_EQ(static_cast<int>(made.size()), c.triangles) << c.what;
        EXPECT_EQ(made, expected) << c.what;
        if (c.badIndexAt < 0) {
            const double polygonArea = 0.5 * c.sides * std::sin(2 * M_PI / c.sides);
            EXPECT_NEAR(area, polygonArea, 1e-4) << c.what;
        }
    }
}

TEST(LwoBuildMesh, SurfaceTakesColourAndFlagsFromTheObject)
{
    LwobWriter w = Square();
    w.Begin("SRFS").Str("Glow").End();
    w.Begin("SURF").Str("Glow");
    w.Begin("COLR", true).U8(255).U8(51).U8(0).U8(0).End();
    w.Begin("FLAG", true).U16(0x300).End();
    w.End();
    Images images;
    Built b;
    Build(b, w.Bytes(), nullptr, images.loader);
    const QlnSurface* s = b.mesh->Surface(0);
    EXPECT_FLOAT_EQ(s->DiffuseColor().r, 1);
    EXPECT_NEAR(s->DiffuseColor().g, 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(s->DiffuseColor().b, 0);
    EXPECT_FLOAT_EQ(s->DiffuseColor().a, 1);
    EXPECT_FLOAT_EQ(s->AmbientColor().r, 0);
    EXPECT_FLOAT_EQ(s->AmbientColor().a, 1);
    EXPECT_FLOAT_EQ(s->EmissiveColor().g, 0.2f);
    EXPECT_EQ(s->Flags(), kQlnSurfaceDoubleSided | kQlnSurfaceAdditive);
}

TEST(LwoBuildMesh, ProjectionNamesAndAxesFromTheTexture)
{
    struct Case {
        const char* name;
        uint16_t flags;
        int32_t projection, axis;
    } cases[] = {
        {"cubic image map", 0, QlnTexture::kCubic, QlnTexture::kAxisX},
        {"Planar image Map", 4, QlnTexture::kPlanar, QlnTexture::kAxisZ},
        {"CYLINDRICAL IMAGE MAP", 2, QlnTexture::kCylindrical, QlnTexture::kAxisY},
        {"Spherical Image Map", 6, QlnTexture::kSpherical, QlnTexture::kAxisY},
        {"Tiled Map", 1, QlnTexture::kCubic, QlnTexture::kAxisX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Images images{"data\\wood.jpg"};
        Built b;
        Build(b, TexturedSquare(c.name, c.flags), nullptr, images.loader);
        const QlnSurface* s = b.mesh->Surface(0);
        ASSERT_NE(s->ColorTexture(), nullptr);
        EXPECT_EQ(s->ColorTexture()->Projection(), c.projection);
        EXPECT_EQ(s->ColorTexture()->Axis(), c.axis);
        EXPECT_EQ(s->Flags(), kQlnSurfaceColorTexture | kQlnSurfaceFaceCoordinates);
        EXPECT_STREQ(s->ColorTexture()->Name(), "data\\wood.jpg");
        EXPECT_EQ(s->ColorTexture()->Image(), images.images[0]);
    }
}

TEST(LwoBuildMesh, PlanarTextureAlongZGivesCornerCoordinates)
{
    Images images{"data\\wood.jpg"};
    Built b;
    Build(b, TexturedSquare("Planar Image Map", 4), nullptr, images.loader);
    const QlnFace& f = b.mesh->Face(0); // corners (-1,-1,0), (1,-1,0), (1,1,0)
    EXPECT_FLOAT_EQ(f.u0, 0);
    EXPECT_FLOAT_EQ(f.v0, 1);
    EXPECT_FLOAT_EQ(f.u1, 1);
    EXPECT_FLOAT_EQ(f.v1, 1);
    EXPECT_FLOAT_EQ(f.u2, 1);
    EXPECT_FLOAT_EQ(f.v2, 0);
}

TEST(LwoBuildMesh, TextureImageIsTriedBesideTheObjectFile)
{
    Images images{"data\\wood.jpg"};
    Built b;
    Build(b, TexturedSquare("Planar Image Map", 4, "C:\\work\\wood.jpg"), nullptr, images.loader, "data\\table.lwo");
    const QlnTexture* texture = b.mesh->Surface(0)->ColorTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Image(), images.images[0]);
    EXPECT_STREQ(texture->Name(), "C:\\work\\wood.jpg"); // named as in the file
}

TEST(LwoBuildMesh, MissingImageLeavesNoTextureAndNoTextureFlags)
{
    Images images;
    Built b;
    Build(b, TexturedSquare("Planar Image Map", 4, "nowhere\\none.jpg"), nullptr, images.loader);
    EXPECT_EQ(b.mesh->Surface(0)->ColorTexture(), nullptr);
    EXPECT_EQ(b.mesh->Surface(0)->Flags(), 0);
}

TEST(LwoBuildMesh, TextureHoldsItsOwnImageReferenceAndTheCacheKeepsIts)
{
    Images images{"data\\wood.jpg"};
    QlnImage* image = images.images[0];
    ASSERT_EQ(ImageRefCount(image), 1);
    {
        Built b;
        Build(b, TexturedSquare("Planar Image Map", 4), nullptr, images.loader);
        EXPECT_EQ(ImageRefCount(image), 2);
    }
    EXPECT_EQ(ImageRefCount(image), 1);
    EXPECT_EQ(FindCachedImage(images.loader, "data\\wood.jpg"), image);
}

TEST(LwoBuildMesh, ReflectionTextureBecomesTheEnvironmentTexture)
{
    LwobWriter w = Square();
    w.Begin("SRFS").Str("Chrome").End();
    w.Begin("SURF").Str("Chrome").Begin("RTEX", true).Str("Spherical Image Map").End();
    w.Begin("RIMG", true).Str("data\\env.jpg").End().End();
    Images images{"data\\env.jpg"};
    Built b;
    Build(b, w.Bytes(), nullptr, images.loader);
    ASSERT_NE(b.mesh->Surface(0)->EnvironmentTexture(), nullptr);
    EXPECT_EQ(b.mesh->Surface(0)->Flags(), kQlnSurfaceEnvironment);
}

TEST(LwoBuildMesh, SceneSharesSurfacesByTheFirstDefinition)
{
    auto metal = [](uint8_t red) {
        LwobWriter w = Square();
        w.Begin("SRFS").Str("Metal").End();
        w.Begin("POLS").Polygon({0, 1, 2}, 1).End();
        w.Begin("SURF").Str("Metal").Begin("COLR", true).U8(red).U8(0).U8(0).U8(0).End().End();
        return w.Bytes();
    };
    QlnScene* scene = new QlnScene;
    Images images;
    Built first, second;
    Build(first, metal(255), scene, images.loader);
    Build(second, metal(0), scene, images.loader);
    ASSERT_EQ(scene->SurfaceCount(), 1);
    EXPECT_EQ(first.mesh->SurfaceCount(), 0);
    EXPECT_EQ(second.mesh->Face(0).surface, first.mesh->Face(0).surface);
    EXPECT_FLOAT_EQ(second.mesh->Face(0).surface->DiffuseColor().r, 1);
    scene->Release();
}

TEST(LwoBuildMesh, RefusesWithoutMeshLoaderOrRecord)
{
    Images images;
    QlnLwoReader* unread = new QlnLwoReader;
    QlnMesh* mesh = new QlnMesh;
    EXPECT_FALSE(unread->BuildMesh(mesh, nullptr, images.loader));
    EXPECT_FALSE(unread->BuildMesh(nullptr, nullptr, images.loader));
    EXPECT_FALSE(unread->BuildMesh(mesh, nullptr, nullptr));
    EXPECT_EQ(mesh->VertexCount(), 0);
    unread->Release();
    mesh->Release();

    Built wrongForm; // a record exists but is empty: an empty mesh
    Build(wrongForm, LwobWriter("LWO2").Begin("PNTS").Vec(1, 1, 1).End().Bytes(), nullptr, images.loader);
    EXPECT_TRUE(wrongForm.ok);
    EXPECT_EQ(wrongForm.mesh->VertexCount(), 0);
    EXPECT_EQ(wrongForm.mesh->FaceCount(), 0);
}

// The projection formulas on their own.
QlnTexture* MakeTexture(int32_t projection, int32_t axis, QlnVector size = {2, 2, 2})
{
    QlnTexture* t = new QlnTexture("t");
    t->SetProjection(projection);
    t->SetAxis(axis);
    t->SetSize(size.x, size.y, size.z);
    return t;
}

TEST(TextureProjection, ValuesOfEachProjection)
{
    const float pi = 3.14159265f;
    struct Case {
        const char* what;
        int32_t projection, axis;
        QlnVector point, normal;
        float u, v;
    } cases[] = {
        {"planar Z", 1, 4, {1, 1, 0}, {0, 0, 1}, 1, 0},
        {"planar Z opposite", 1, 4, {-1, -1, 0}, {0, 0, 1}, 0, 1},
        {"planar X", 1, 1, {0, 1, 1}, {1, 0, 0}, 1, 0},
        {"cylindrical Y front", 2, 2, {0, 0, 1}, {0, 0, 1}, 1, 0.5f},
        {"cylindrical Y side", 2, 2, {1, 0, 0}, {1, 0, 0}, 0, 0.5f},
        {"spherical Y pole", 4, 2, {0, 1, 0}, {0, 1, 0}, 1, 0},
        {"cubic X face", 8, 1, {0, 1, 2}, {0.9f, 0.1f, 0.1f}, 0.5f, 1},
        {"cubic Y face", 8, 1, {1, 0, 2}, {0.1f, -0.9f, 0.1f}, 0.5f, 1},
        {"cubic tie goes to Z", 8, 1, {1, 2, 0}, {0.7f, 0.7f, 0}, 0.5f, 1},
        {"no projection bit is planar", 16, 4, {1, 1, 0}, {0, 0, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QlnTexture* t = MakeTexture(c.projection, c.axis);
        const QlnTextureCoordinates uv = QlnProjectTexture(*t, c.point, c.normal);
        EXPECT_NEAR(uv.u, c.u, 1e-6);
        EXPECT_NEAR(uv.v, c.v, 1e-6);
        t->Release();
    }
    EXPECT_FLOAT_EQ(QlnLightwaveHeading(-1, 0), pi / 2);
    EXPECT_FLOAT_EQ(QlnLightwaveHeading(1, -1), pi + pi / 4);
    EXPECT_FLOAT_EQ(QlnLightwavePitch(0, -3, 0), -pi / 2);
}

TEST(TextureProjection, TilingScalesButACylinderOnlyAroundItsAxis)
{
    QlnTexture* planar = MakeTexture(1, 4);
    planar->SetTiling(2, 3, 1);
    const QlnTextureCoordinates p = QlnProjectTexture(*planar, {1, 1, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(p.u, 2);
    EXPECT_FLOAT_EQ(p.v, 0);
    const QlnTextureCoordinates q = QlnProjectTexture(*planar, {0, -1, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(q.v, 3);
    planar->Release();
    QlnTexture* cylinder = MakeTexture(2, 2);
    cylinder->SetTiling(2, 3, 1);
    const QlnTextureCoordinates c = QlnProjectTexture(*cylinder, {1, 0, 0}, {1, 0, 0});
    EXPECT_FLOAT_EQ(c.u, 0);
    EXPECT_FLOAT_EQ(c.v, 0.5f);
    cylinder->Release();
}

} // namespace
