// The LWOB object writer: a LightWave object (points, polygons, surfaces with their colour,
// flags, levels and image textures) encoded as the big-endian IFF file the show's reader reads.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace datagen {

struct LwVec {
    float x = 0, y = 0, z = 0;
};

// LWOB surface FLAG bits the show's mesh builder looks at.
constexpr uint16_t kLwoDoubleSided = 0x100;
constexpr uint16_t kLwoAdditive = 0x200;
// TFLG axis bits: which axis an image map projects along.
constexpr uint16_t kLwoAxisX = 1, kLwoAxisY = 2, kLwoAxisZ = 4;

// One texture block of a surface: an xTEX sub-chunk naming the projection, then TIMG, TFLG,
// TSIZ and TCTR for it.
struct LwoTexture {
    std::string slot = "CTEX"; // CTEX colour, RTEX reflection (DTEX, STEX, TTEX, BTEX are read but unused)
    std::string projection = "Planar Image Map"; // or Cylindrical, Spherical, Cubic Image Map
    std::string image;                           // the picture's file name, e.g. "data\\fx_star.jpg"; none when empty
    uint16_t flags = kLwoAxisZ;
    LwVec size{1, 1, 1};
    LwVec centre{0, 0, 0};
};

// A surface: COLR and FLAG always, a level sub-chunk for each level given, then its textures.
struct LwoSurface {
    std::string name;
    uint8_t red = 200, green = 200, blue = 200;
    uint16_t flags = 0;
    // LUMI, DIFF, SPEC, REFL, TRAN, GLOS: the file's 16-bit value (LightWave uses 256 = 100 %).
    std::optional<uint16_t> luminosity, diffuse, specular, reflection, transparency, glossiness;
    std::vector<LwoTexture> textures;
};

struct LwoPolygon {
    std::vector<uint16_t> points; // indices into the object's points, in winding order
    uint16_t surface = 1;         // 1-based surface number
};

class LwoObject {
public:
    // Each returns the new element's number: a point index from 0, a surface number from 1.
    uint16_t AddPoint(float x, float y, float z);
    uint16_t AddPoint(const LwVec& p) { return AddPoint(p.x, p.y, p.z); }
    uint16_t AddSurface(const LwoSurface& surface);
    void AddPolygon(std::initializer_list<uint16_t> points, uint16_t surface);
    void AddPolygon(const std::vector<uint16_t>& points, uint16_t surface);

    const std::vector<LwVec>& Points() const { return points_; }
    const std::vector<LwoPolygon>& Polygons() const { return polygons_; }
    const std::vector<LwoSurface>& Surfaces() const { return surfaces_; }

private:
    std::vector<LwVec> points_;
    std::vector<LwoPolygon> polygons_;
    std::vector<LwoSurface> surfaces_;
};

// FORM/LWOB with PNTS, SRFS, POLS and one SURF per surface. Empty when the object cannot be
// written as LWOB: more than 65536 points, a polygon index or surface number out of range,
// a polygon without points, a sub-chunk over 65535 bytes.
std::vector<uint8_t> EncodeLwo(const LwoObject& object);
// Encodes and writes the file; false when it cannot be encoded or written.
bool WriteLwo(const std::string& path, const LwoObject& object);

} // namespace datagen
