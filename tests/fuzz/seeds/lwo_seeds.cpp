// LWOB seeds in the shapes modellers write: boxes, grids and discs of triangles, quads and
// n-gons, detail polygons, curves, surfaces with every value and texture sub-chunk, the
// sub-chunks the reader passes over, odd chunk sizes with and without their pad byte, and
// LWO2 files (which the reader refuses).
#include <cmath>
#include <string>

#include "lightwave/malformed_objects.h"
#include "seeds/seed.h"
#include "support/lwob_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const kTextureSlots[] = {"CTEX", "DTEX", "STEX", "RTEX", "TTEX", "BTEX"};
const char* const kImageChunks[] = {"CIMG", "DIMG", "SIMG", "RIMG", "TIMG", "BIMG"};
const char* const kProjections[] = {"Planar Image Map", "Cylindrical Image Map",      "Spherical Image Map",
                                    "Cubic Image Map",  "Front Projection Image Map", "Fractal Noise"};

void BoxPoints(LwobWriter& w)
{
    w.Begin("PNTS");
    for (int i = 0; i < 8; ++i)
        w.Vec(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
    w.End();
}

void BoxQuads(LwobWriter& w, uint16_t surface)
{
    w.Begin("POLS");
    w.Polygon({0, 1, 3, 2}, surface).Polygon({4, 6, 7, 5}, surface).Polygon({0, 4, 5, 1}, surface);
    w.Polygon({2, 3, 7, 6}, surface).Polygon({0, 2, 6, 4}, surface).Polygon({1, 5, 7, 3}, surface);
    w.End();
}

// Every value sub-chunk a surface has, then some of LightWave's that the reader passes over.
void SurfaceValues(LwobWriter& w, uint8_t red)
{
    w.Begin("COLR", true).U8(red).U8(128).U8(64).U8(0).End();
    w.Begin("FLAG", true).U16(0x0344).End();
    const char* const levels[] = {"LUMI", "DIFF", "SPEC", "REFL", "TRAN", "GLOS"};
    uint16_t level = 32;
    for (const char* id : levels)
        w.Begin(id, true).U16(level += 37).End();
    w.Begin("SMAN", true).Float(1.5f).End();
    w.Begin("RIND", true).Float(1.33f).End();
    w.Begin("EDGE", true).Float(0.2f).End();
    w.Begin("RFLT", true).U16(1).End();
}

// Textures name the picture the fuzz run keeps beside its corpus, or one that is missing.
void TextureValues(LwobWriter& w, const char* imageChunk, uint16_t flags, bool missingImage = false)
{
    w.Begin(imageChunk, true).Str(missingImage ? "C:\\Images\\marble.jpg" : "fuzz_objects\\wood.tga").End();
    w.Begin("TFLG", true).U16(flags).End();
    w.Begin("TSIZ", true).Vec(2, 1, 0.5f).End();
    w.Begin("TCTR", true).Vec(0.25f, 0, -0.5f).End();
    w.Begin("TFAL", true).Vec(0, 0.1f, 0).End();
    w.Begin("TVEL", true).Vec(0.01f, 0, 0).End();
    w.Begin("TCLR", true).U8(200).U8(100).U8(50).U8(0).End();
    w.Begin("TVAL", true).U16(180).End();
    w.Begin("TAMP", true).Float(0.75f).End();
    w.Begin("TFRQ", true).U16(3).End();
    w.Begin("TSP0", true).Float(0.5f).End();
    w.Begin("TSP1", true).Float(1.5f).End();
    w.Begin("TSP2", true).Float(2.5f).End();
    w.Begin("TWRP", true).U16(1).U16(1).End();
    w.Begin("TAAS", true).Float(1).End();
    w.Begin("TOPC", true).Float(0.5f).End();
}

// A box whose one surface carries all six textures, each with the image chunk of another letter.
Bytes AllTextures()
{
    LwobWriter w;
    BoxPoints(w);
    w.Begin("SRFS").Str("Marble").End();
    BoxQuads(w, 1);
    w.Begin("SURF").Str("Marble");
    SurfaceValues(w, 250);
    for (int i = 0; i < 6; ++i) {
        w.Begin(kTextureSlots[i], true).Str(kProjections[i]).End();
        TextureValues(w, kImageChunks[i], static_cast<uint16_t>((1 << (i % 3)) | (i & 1 ? 0x10 : 0x28)), i == 3);
    }
    w.End();
    return w.Bytes();
}

// One colour texture of the given projection along an axis.
Bytes Projected(const char* projection, uint16_t flags)
{
    LwobWriter w;
    BoxPoints(w);
    w.Begin("SRFS").Str("Wood").Str("Plain").End();
    w.Begin("POLS");
    w.Polygon({0, 1, 3, 2}, 1).Polygon({4, 6, 7, 5}, 2).Polygon({0, 4, 5, 1}, 1).Polygon({2, 3, 7, 6}, 2);
    w.End();
    w.Begin("SURF").Str("Wood");
    w.Begin("COLR", true).U8(160).U8(120).U8(80).U8(0).End();
    w.Begin("CTEX", true).Str(projection).End();
    TextureValues(w, "TIMG", flags);
    w.End();
    w.Begin("SURF").Str("Plain");
    SurfaceValues(w, 10);
    w.End();
    return w.Bytes();
}

// A grid of quads in two surfaces, split the way an exporter does into two POLS chunks.
Bytes Grid(int cells)
{
    LwobWriter w;
    w.Begin("PNTS");
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x)
            w.Vec(static_cast<float>(x), std::sin(static_cast<float>(x + y)) * 0.2f, static_cast<float>(y));
    w.End();
    w.Begin("SRFS").Str("Floor").Str("Tiles").End();
    for (int half = 0; half < 2; ++half) {
        w.Begin("POLS");
        for (int y = half * cells / 2; y < (half + 1) * cells / 2; ++y)
            for (int x = 0; x < cells; ++x) {
                const auto at = [cells](int px, int py) { return static_cast<uint16_t>(py * (cells + 1) + px); };
                w.Polygon({at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)},
                          static_cast<uint16_t>(1 + (x + y) % 2));
            }
        w.End();
    }
    w.Begin("SURF").Str("Floor").Begin("COLR", true).U8(90).U8(90).U8(90).U8(0).End().End();
    w.Begin("SURF").Str("Tiles").Begin("DIFF", true).U16(200).End().Begin("SPEC", true).U16(60).End().End();
    return w.Bytes();
}

// A cylinder of quads closed by two n-gon caps, and loose polygons of every vertex count up to
// the caps' (points, lines, triangles, pentagons ...).
Bytes NGons(int sides)
{
    LwobWriter w;
    w.Begin("PNTS");
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < sides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
            w.Vec(std::cos(a), static_cast<float>(ring), std::sin(a));
        }
    w.End();
    w.Begin("SRFS").Str("Side").Str("Cap").End();
    w.Begin("POLS");
    for (int i = 0; i < sides; ++i) {
        const auto next = static_cast<uint16_t>((i + 1) % sides);
        const auto at = static_cast<uint16_t>(i);
        w.Polygon({at, next, static_cast<uint16_t>(next + sides), static_cast<uint16_t>(at + sides)}, 1);
    }
    for (int ring = 0; ring < 2; ++ring) {
        w.U16(static_cast<uint16_t>(sides));
        for (int i = 0; i < sides; ++i)
            w.U16(static_cast<uint16_t>(ring * sides + (ring ? i : sides - 1 - i)));
        w.U16(2);
    }
    for (int count = 1; count < sides; ++count) {
        w.U16(static_cast<uint16_t>(count));
        for (int i = 0; i < count; ++i)
            w.U16(static_cast<uint16_t>(i));
        w.U16(static_cast<uint16_t>(1 + count % 2));
    }
    w.End();
    w.Begin("SURF").Str("Cap").Begin("FLAG", true).U16(0x100).End().End();
    return w.Bytes();
}

// Polygons with detail polygons on them (decals, as Modeler stores them), and spline curves.
Bytes Details()
{
    LwobWriter w;
    BoxPoints(w);
    w.Begin("PNTS").Vec(0, 0, 1.01f).Vec(0.5f, 0, 1.01f).Vec(0, 0.5f, 1.01f).End();
    w.Begin("SRFS").Str("Body").Str("Decal").End();
    w.Begin("POLS");
    w.Polygon({4, 5, 7, 6}, 0xFFFF).U16(2).Polygon({8, 9, 10}, 2).Polygon({8, 10, 9, 5}, 2);
    w.Polygon({0, 1, 3, 2}, 1);
    w.Polygon({0, 4, 5, 1}, 0xFFFE).U16(1).Polygon({9, 10}, 1);
    w.Polygon({2, 3, 7}, 0xFFFF).U16(0);
    w.End();
    w.Begin("CRVS").U16(4).U16(0).U16(1).U16(3).U16(2).U16(1).U16(0).U16(3).U16(4).U16(5).U16(6).U16(2).U16(3).End();
    w.Begin("SURF").Str("Decal").Begin("COLR", true).U8(255).U8(0).U8(0).U8(0).End().End();
    return w.Bytes();
}

// Chunks and sub-chunks of odd size: an unknown chunk padded to even length as IFF writers do,
// an image name of odd length without its pad, and a sub-chunk longer than its surface.
Bytes OddSizes(bool padded)
{
    LwobWriter w;
    BoxPoints(w);
    w.Begin("NAME").Raw("box", 3).End();
    if (padded)
        w.U8(0);
    w.Begin("SRFS").Str("Odd").End();
    BoxQuads(w, 1);
    w.Begin("SURF").Str("Odd");
    w.Begin("CTEX", true).Str("Planar Image Map").End();
    w.Begin("TIMG", true).Raw("a.tga", 6).End(5);
    w.Begin("TFLG", true).U16(4).End();
    w.Begin("DIFF", true).U16(100).End(300);
    w.End();
    return w.Bytes();
}

// Surface numbers and point indices past what the file defines, and a surface named twice.
Bytes OutOfRange()
{
    LwobWriter w;
    BoxPoints(w);
    w.Begin("SRFS").Str("One").Str("One").End();
    w.Begin("POLS").Polygon({0, 1, 2}, 0).Polygon({0, 1, 2}, 7).Polygon({0, 9, 65535}, 1).Polygon({}, 1).End();
    w.Begin("SURF").Str("Missing").Begin("COLR", true).U8(1).U8(2).U8(3).U8(0).End().End();
    w.Begin("SURF").Str("One").Begin("TIMG", true).Str("no texture open").End().End();
    return w.Bytes();
}

// The newer format: the reader takes only LWOB, so these must be refused whole.
Bytes Lwo2()
{
    LwobWriter w("LWO2");
    w.Begin("TAGS").Str("Default").End();
    w.Begin("LAYR").U16(0).U16(0).Vec(0, 0, 0).Str("").End();
    BoxPoints(w);
    w.Begin("BBOX").Vec(-1, -1, -1).Vec(1, 1, 1).End();
    w.Begin("POLS").Id("FACE").U16(4).U8(0).U8(0).U8(0).U8(1).U8(0).U8(3).U8(0).U8(2).End();
    w.Begin("PTAG").Id("SURF").U16(0).U16(0).End();
    w.Begin("SURF").Str("Default").Str("").Begin("COLR", true).Vec(0.8f, 0.8f, 0.8f).U16(0).End().End();
    return w.Bytes();
}

// The object without its last chunk, the FORM length kept: a file cut between two chunks.
Bytes WithoutLastChunk(const Bytes& object)
{
    size_t last = 12;
    for (size_t at = 12; at + 8 <= object.size();) {
        last = at;
        const size_t size =
            size_t{object[at + 4]} << 24 | size_t{object[at + 5]} << 16 | size_t{object[at + 6]} << 8 | object[at + 7];
        at += 8 + size;
    }
    return Bytes(object.begin(), object.begin() + static_cast<long>(last));
}

} // namespace

Seeds LwoSeeds()
{
    Seeds seeds;
    seeds.push_back({"all_textures.lwo", AllTextures()});
    const uint16_t axes[] = {1, 2, 4, 4 | 0x08, 2 | 0x20, 1 | 0x40};
    for (int i = 0; i < 6; ++i)
        seeds.push_back({"projection_" + std::to_string(i) + ".lwo", Projected(kProjections[i], axes[i])});
    seeds.push_back({"grid.lwo", Grid(12)});
    seeds.push_back({"ngons.lwo", NGons(7)});
    seeds.push_back({"disc.lwo", NGons(24)});
    seeds.push_back({"details.lwo", Details()});
    seeds.push_back({"odd_padded.lwo", OddSizes(true)});
    seeds.push_back({"odd_unpadded.lwo", OddSizes(false)});
    seeds.push_back({"out_of_range.lwo", OutOfRange()});
    seeds.push_back({"lwo2.lwo", Lwo2()});
    // Cut short as a partly copied file is: inside a chunk, and between two chunks.
    const Bytes textures = AllTextures();
    seeds.push_back({"cut_in_a_chunk.lwo", Bytes(textures.begin(), textures.begin() + long(textures.size() / 2))});
    seeds.push_back({"cut_between_chunks.lwo", WithoutLastChunk(Grid(12))});
    int malformed = 0;
    for (const Malformed& file : MalformedFiles())
        seeds.push_back({"malformed_" + std::to_string(malformed++) + ".lwo", file.bytes});
    return seeds;
}

Seeds SceneObjects()
{
    // A 2 x 1 run-length true-colour picture: the image the textures name.
    const Bytes picture = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 0x81, 10, 20, 30};
    return {{"square.lwo", Projected("Planar Image Map", 4)},
            {"textured.lwo", AllTextures()},
            {"details.lwo", Details()},
            {"wood.tga", picture}};
}
