// An object that names thousands of surfaces, as the LWO fuzz target found (6384 surface names
// in 19.5 KB, most of them odd bytes, a few repeated): every name still becomes one surface of
// the scene, repeats folded by case, and the polygons find theirs. The surface lookups are
// linear, so such a file costs time in the square of its names; this keeps the result right.
#include <gtest/gtest.h>

#include <string>

#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "lightwave/cached_images.h"
#include "lightwave/lwo_reader.h"
#include "support/lwob_writer.h"

namespace {

constexpr int kNames = 6000;

TEST(LwoManySurfaces, EveryNameBecomesOneSurfaceAndPolygonsFindTheirs)
{
    LwobWriter w;
    w.Begin("PNTS").Vec(-1, -1, 0).Vec(1, -1, 0).Vec(1, 1, 0).End();
    w.Begin("SRFS");
    for (int i = 0; i < kNames; ++i)
        w.Str("s" + std::to_string(i));
    w.Str("S5999"); // the same name as the last but for its case
    w.End();
    w.Begin("POLS").Polygon({0, 1, 2}, kNames).Polygon({0, 1, 2}, kNames + 1).End();
    const std::vector<uint8_t> bytes = w.Bytes();

    QlnImageLoader* images = NewImageLoader();
    QlnScene* scene = new QlnScene;
    QlnMesh* mesh = new QlnMesh;
    QlnLwoReader* reader = new QlnLwoReader;
    reader->ReadMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), "data\\many.lwo");
    EXPECT_TRUE(reader->BuildMesh(mesh, scene, images));
    reader->Release();

    EXPECT_EQ(scene->SurfaceCount(), kNames);
    ASSERT_EQ(mesh->FaceCount(), 2);
    QlnSurface* last = scene->FindSurface("s5999");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(mesh->Face(0).surface, last);
    EXPECT_EQ(mesh->Face(1).surface, last);
    mesh->Release();
    scene->Release();
    ReleaseImageLoader(images);
}

} // namespace
