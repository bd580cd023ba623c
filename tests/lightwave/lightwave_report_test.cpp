#include "lightwave/lightwave_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/mesh.h"
#include "engine/scene.h"
#include "lightwave/cached_images.h"
#include "lightwave/fixture_files.h"
#include "lightwave/lwo_reader.h"
#include "lightwave/lws_reader.h"
#include "support/lws_text.h"

using ::testing::HasSubstr;

namespace {

// Collects what a report function writes.
template <typename Report>
std::string Capture(Report report)
{
    FILE* out = std::tmpfile();
    report(out);
    std::string result;
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        result += static_cast<char>(c);
    std::fclose(out);
    return result;
}

TEST(LightwaveReport, ObjectReportShowsRecordsAndTheBuiltMesh)
{
    LwobWriter w;
    w.Begin("PNTS").Vec(0, 0, 0).Vec(1, 0, 0).Vec(0, 1, 0).End();
    w.Begin("SRFS").Str("Glass").End();
    w.Begin("POLS").Polygon({0, 1, 2}, 1).Polygon({0, 1}, 1).End();
    w.Begin("SURF").Str("Glass").Begin("COLR", true).U8(10).U8(20).U8(30).U8(0).End();
    w.Begin("FLAG", true).U16(0x200).End();
    w.Begin("CTEX", true).Str("Planar Image Map").End().Begin("TIMG", true).Str("data\\glass.jpg").End().End();
    const std::vector<uint8_t> bytes = w.Bytes();
    QlnLwoReader* reader = new QlnLwoReader;
    ASSERT_TRUE(reader->ReadMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), "data\\glass.lwo"));
    QlnImageLoader* images = NewImageLoader();
    QlnMesh* mesh = new QlnMesh;
    reader->BuildMesh(mesh, nullptr, images);
    const std::string records = Capture([&](FILE* out) { QlnReportLwo(out, *reader); });
    EXPECT_THAT(records, HasSubstr("points 3, polygons 2"));
    EXPECT_THAT(records, HasSubstr("surface 1 \"Glass\": colour 10 20 30, flags 0x200 additive"));
    EXPECT_THAT(records, HasSubstr("colour texture \"Planar Image Map\", flags 0x1 (axis X)"));
    EXPECT_THAT(records, HasSubstr("image \"data\\glass.jpg\": does not load: data/glass.jpg: not found"));
    const std::string built = Capture([&](FILE* out) { QlnReportMesh(out, *mesh); });
    EXPECT_THAT(built, HasSubstr("mesh: 3 vertices, 1 triangles"));
    EXPECT_THAT(built, HasSubstr("surface \"Glass\": 1 triangles, flags 0x2, colour texture none"));
    mesh->Release();
    reader->Release();
    ReleaseImageLoader(images);
}

TEST(LightwaveReport, SceneReportShowsItemsLinksAndNodes)
{
    const std::string text =
        LwsText({"FogType 1", "FogMinDist 10", "AddNullObject", "ParentObject 7", "", "ShowCamera", "TargetObject 1",
                 "", "AddLight", "LgtIntensity (envelope)", "1", "1", "0.5", "0 0 0 0 0", "End 1", ""});
    QlnLwsReader* reader = new QlnLwsReader;
    ASSERT_TRUE(reader->ReadMemory(text.data(), static_cast<int32_t>(text.size()), "scene.lws"));
    const std::string items = Capture([&](FILE* out) { QlnReportLws(out, *reader); });
    EXPECT_THAT(items, HasSubstr("fog type 1, colour 0 0 0, min distance 10"));
    EXPECT_THAT(items, HasSubstr("items 3"));
    EXPECT_THAT(items, HasSubstr("1 null lws_null_0, parent 7 (names no item)"));
    EXPECT_THAT(items,
                HasSubstr("2 camera lws_camera_0, parent 0, position keys 0, rotation keys 0, target 1, zoom 3.2"));
    EXPECT_THAT(items, HasSubstr("intensity envelope of 1 keys"));
    QlnScene* scene = new QlnScene;
    QlnImageLoader* images = NewImageLoader();
    reader->BuildScene(scene, images);
    const std::string nodes = Capture([&](FILE* out) { QlnReportScene(out, *scene); });
    EXPECT_THAT(nodes, HasSubstr("scene: 3 nodes (0 meshes, 0 sprites, 1 helpers, 1 cameras, 1 lights), 3 roots"));
    EXPECT_THAT(nodes, HasSubstr("node 1 camera lws_camera_0, parent -, target lws_null_0"));
    EXPECT_THAT(nodes, HasSubstr("fog from 10 to 8"));
    scene->Release();
    reader->Release();
    ReleaseImageLoader(images);
}

} // namespace
