#include "lightwave/lwo_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lightwave/malformed_objects.h"
#include "platform/load_failure.h"
#include "support/lwob_writer.h"

namespace {

struct Parsed {
    QlnLwoReader* reader = new QlnLwoReader;
    bool ok = false;
    ~Parsed() { reader->Release(); }
    QlnLwoObject& object() { return *reader->Object(); }
};

void Parse(Parsed& out, const std::vector<uint8_t>& bytes)
{
    out.ok = out.reader->ReadMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), "data\\test.lwo");
}

LwobWriter TwoSurfaceNames()
{
    LwobWriter w;
    w.Begin("SRFS").Str("Red").Str("Blue").End();
    return w;
}

TEST(LwoReader, FormTypeAloneDecides)
{
    std::vector<uint8_t> bytes = LwobWriter().Begin("PNTS").Vec(1, 2, 3).End().Bytes();
    std::memcpy(bytes.data(), "JUNKJUNK", 8);
    Parsed good;
    Parse(good, bytes);
    EXPECT_TRUE(good.ok);
    ASSERT_EQ(good.object().points.size(), 1u);
    EXPECT_FLOAT_EQ(good.object().points[0].z, 3);

    Parsed bad;
    Parse(bad, LwobWriter("LWO2").Begin("PNTS").Vec(1, 2, 3).End().Bytes());
    EXPECT_FALSE(bad.ok);
    ASSERT_NE(bad.reader->Object(), nullptr); // an empty record stays for BuildMesh
    EXPECT_TRUE(bad.object().points.empty());
}

TEST(LwoReader, PointsCountWholeTwelveByteGroupsAndAppendAcrossChunks)
{
    LwobWriter w;
    w.Begin("PNTS").Vec(0, 0, 0).Vec(1, 0, 0).Vec(0, 1, 0).U32(0xDEADBEEF).End(); // 40 bytes
    w.Begin("PNTS").Vec(5, 6, 7).End();
    w.Begin("POLS").Polygon({0, 2, 3}, 1).End();
    Parsed p;
    Parse(p, w.Bytes());
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.object().points.size(), 4u);
    EXPECT_FLOAT_EQ(p.object().points[3].y, 6);
    ASSERT_EQ(p.object().polygons.size(), 1u);
    EXPECT_EQ(p.object().polygons[0].indices, (std::vector<uint32_t>{0, 2, 3}));
}

TEST(LwoReader, NegativeSurfaceWordCarriesDetailPolygons)
{
    LwobWriter w;
    w.Begin("POLS");
    w.Polygon({0, 1, 2, 3}, 0xFFFE).U16(2); // surface 2, two details follow
    w.Polygon({4, 5, 6}, 1).Polygon({7, 8}, 3);
    w.Polygon({9, 10, 11}, 1);
    w.End();
    Parsed p;
    Parse(p, w.Bytes());
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.object().polygons.size(), 2u);
    const QlnLwoPolygon& outer = p.object().polygons[0];
    EXPECT_EQ(outer.surface, 2);
    EXPECT_EQ(outer.VertexCount(), 4);
    ASSERT_EQ(outer.details.size(), 2u);
    EXPECT_EQ(outer.details[1].indices, (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(outer.details[1].surface, 3);
    EXPECT_EQ(p.object().polygons[1].indices, (std::vector<uint32_t>{9, 10, 11}));
}

TEST(LwoReader, SurfaceChunkFindsItsNameWithoutRegardToCase)
{
    LwobWriter w = TwoSurfaceNames();
    w.Begin("SURF").Str("BLUE");
    w.Begin("COLR", true).U8(10).U8(20).U8(30).U8(0).End();
    w.Begin("FLAG", true).U16(0x300).End();
    w.Begin("DIFF", true).U16(256).End();
    w.Begin("SMAN", true).Float(1).End();
    w.End();
    Parsed p;
    Parse(p, w.Bytes());
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.object().surfaces.Count(), 2);
    const QlnLwoSurface* red = p.object().surfaces[0];
    const QlnLwoSurface* blue = p.object().surfaces[1];
    EXPECT_STREQ(blue->Name(), "Blue");
    EXPECT_FLOAT_EQ(blue->colour.r, 10);
    EXPECT_FLOAT_EQ(blue->colour.g, 20);
    EXPECT_FLOAT_EQ(blue->colour.b, 30);
    EXPECT_FLOAT_EQ(blue->colour.a, 255);
    EXPECT_EQ(blue->flags, 0x300u);
    EXPECT_FLOAT_EQ(blue->diffuse, 256);
    EXPECT_FLOAT_EQ(red->colour.r, 1); // untouched defaults
    EXPECT_EQ(red->flags, 0u);
}

TEST(LwoReader, TextureValuesApplyOnlyAfterATextureIsOpened)
{
    LwobWriter w = TwoSurfaceNames();
    w.Begin("SURF").Str("Red");
    w.Begin("TIMG", true).Str("early.jpg").End();
    w.Begin("TFLG", true).U16(4).End();
    w.Begin("CTEX", true).Str("Planar Image Map").End();
    w.Begin("TIMG", true).Str("data\\wood.jpg").End();
    w.Begin("TFLG", true).U16(2).End();
    w.Begin("TSIZ", true).Vec(2, 3, 4).End();
    w.Begin("TCTR", true).Vec(0.5f, 0, -1).End();
    w.Begin("RTEX", true).Str("Spherical Image Map").End();
    w.Begin("RIMG", true).Str("env.jpg").End();
    w.End();
    Parsed p;
    Parse(p, w.Bytes());
    ASSERT_TRUE(p.ok);
    const QlnLwoSurface* red = p.object().surfaces[0];
    const QlnLwoTexture* colour = red->colourTexture.Get();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->projectionName, "Planar Image Map");
    EXPECT_TRUE(colour->HasImage());
    EXPECT_EQ(colour->imageName, "data\\wood.jpg");
    EXPECT_EQ(colour->flags, 2u);
    EXPECT_FLOAT_EQ(colour->size.y, 3);
    EXPECT_FLOAT_EQ(colour->centre.x, 0.5f);
    ASSERT_NE(red->reflectionTexture.Get(), nullptr);
    EXPECT_EQ(red->reflectionTexture->imageName, "env.jpg");
    EXPECT_EQ(red->diffuseTexture.Get(), nullptr);
}

TEST(LwoReader, SurfaceChunkBeforeItsNameIsIgnored)
{
    LwobWriter w;
    w.Begin("SURF").Str("Red");
    w.Begin("COLR", true).U8(1).U8(2).U8(3).U8(0).End();
    w.End();
    w.Begin("SRFS").Str("Red").End();
    Parsed p;
    Parse(p, w.Bytes());
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.object().surfaces.Count(), 1);
    EXPECT_FLOAT_EQ(p.object().surfaces[0]->colour.r, 1);
}

TEST(LwoReader, CurvesAreParsed)
{
    LwobWriter w;
    w.Begin("CRVS").U16(3).U16(0).U16(1).U16(2).U16(0x8001).U16(3).End();
    Parsed p;
    Parse(p, w.Bytes());
    ASSERT_EQ(p.object().curves.size(), 1u);
    EXPECT_EQ(p.object().curves[0].indices.size(), 3u);
    EXPECT_EQ(p.object().curves[0].surface, 0x8001);
    EXPECT_EQ(p.object().curves[0].flags, 3u);
}

TEST(LwoReader, LongNamesAreCutAtTheStringBuffer)
{
    const std::string longName(600, 'x');
    LwobWriter w;
    w.Begin("SRFS").Str(longName).Str("Next").End();
    Parsed p;
    Parse(p, w.Bytes());
    ASSERT_EQ(p.object().surfaces.Count(), 2);
    EXPECT_EQ(std::strlen(p.object().surfaces[0]->Name()), 511u);
    EXPECT_STREQ(p.object().surfaces[1]->Name(), "Next"); // the position moved past the whole name
}

TEST(LwoReader, MalformedFilesStayInsideTheBuffer)
{
    for (const Malformed& c : MalformedFiles()) {
        SCOPED_TRACE(c.name);
        // An exact-size heap copy lets the sanitizer build catch any read past the end.
        std::vector<uint8_t> exact(c.bytes);
        Parsed p;
        Parse(p, exact);
        if (!p.reader->Object())
            continue;
        EXPECT_EQ(p.object().points.size(), c.points);
        EXPECT_EQ(p.object().polygons.size(), c.polygons);
        EXPECT_EQ(p.object().surfaces.Count(), static_cast<int32_t>(c.surfaces));
    }
}

// A file cut short is read as far as its whole chunks go, and says where it is cut: in a chunk,
// in a chunk header, or between chunks, where only the FORM length shows it.
TEST(LwoReader, CutFilesSayTruncatedWithTheByteOffset)
{
    LwobWriter w;
    w.Begin("PNTS").Vec(0, 0, 0).Vec(1, 0, 0).Vec(0, 1, 0).End(); // bytes 12 to 56
    w.Begin("SRFS").Str("Default").End();                         // 56 to 72
    w.Begin("POLS").Polygon({0, 1, 2}, 1).End();                  // 72 to 90
    const std::vector<uint8_t> whole = w.Bytes();
    ASSERT_EQ(whole.size(), 90u);
    const auto cut = [&](size_t size) { return std::vector<uint8_t>(whole.begin(), whole.begin() + long(size)); };
    std::vector<uint8_t> shortForm = whole, noForm = whole;
    shortForm[7] = 20; // a FORM length short of the file is not a cut
    std::memcpy(noForm.data(), "JUNKJUNK", 8);
    const std::string rest = "; the object is read as far as it goes";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string truncation;
        size_t points, polygons;
    };
    const Case cases[] = {
        {"whole", whole, "", 3, 1},
        {"FORM length short of the file", shortForm, "", 3, 1},
        {"no FORM header", noForm, "", 3, 1},
        {"in a chunk", cut(85),
         "truncated: chunk 'POLS' at byte 72 claims 10 bytes, but the file ends at byte 85" + rest, 3, 0},
        {"in the first chunk", cut(40),
         "truncated: chunk 'PNTS' at byte 12 claims 36 bytes, but the file ends at byte 40" + rest, 1, 0},
        {"in a chunk header", cut(76),
         "truncated: the chunk header at byte 72 is cut off by the end of the file at byte 76" + rest, 3, 0},
        {"between chunks", cut(72),
         "truncated: the FORM claims 82 bytes, to byte 90, but the file ends at byte 72" + rest, 3, 0},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Parsed p;
        Parse(p, c.bytes);
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(p.ok) << c.what;
        EXPECT_EQ(p.reader->Truncation(), c.truncation) << c.what;
        EXPECT_EQ(warnings, c.truncation.empty() ? "" : "kelvara: warning: data/test.lwo: " + c.truncation + "\n")
            << c.what;
        EXPECT_EQ(p.object().points.size(), c.points) << c.what;
        EXPECT_EQ(p.object().polygons.size(), c.polygons) << c.what;
    }
}

TEST(LwoReader, EmptyInputIsRefusedWithoutARecord)
{
    QlnLwoReader* reader = new QlnLwoReader;
    EXPECT_FALSE(reader->ReadMemory(nullptr, 0, "x.lwo"));
    EXPECT_EQ(reader->Object(), nullptr);
    reader->Release();
}

// Each refusal leaves its own reason: a missing file, an LWO2 object and text are told apart.
TEST(LwoReader, RefusalsSayWhatTheFileIs)
{
    LwobWriter lwo2("LWO2");
    lwo2.Begin("TAGS").Str("Default").End();
    const std::string text = "not an object at all";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"LWO2", lwo2.Bytes(), "LWO2 objects (LightWave 6 and later) are not supported: only LWOB"},
        {"text", {text.begin(), text.end()}, "not a LightWave object (no IFF FORM header)"},
        {"short", {'F', 'O', 'R', 'M'}, "not a LightWave object (no IFF FORM header)"},
        {"another form", {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'I', 'L', 'B', 'M'}, "not an LWOB object (form type ILBM)"},
        {"empty", {}, "the file is empty"},
    };
    for (const Case& c : cases) {
        QlnClearLoadFailure();
        Parsed p;
        Parse(p, c.bytes);
        EXPECT_FALSE(p.ok) << c.what;
        EXPECT_EQ(QlnLastLoadFailure().Describe(), std::string("data/test.lwo: ") + c.reason) << c.what;
    }
    QlnLwoReader* reader = new QlnLwoReader;
    EXPECT_FALSE(reader->Read("data\\no_such_object.lwo"));
    EXPECT_EQ(QlnLastLoadFailure().Describe(), "data/no_such_object.lwo: not found");
    EXPECT_TRUE(QlnLastLoadFailure().notFound);
    reader->Release();
}

} // namespace
