// The cube part's lattice cell: "data\cube_x.lwo", "data\cube_y.lwo" and "data\cube_z.lwo", each
// one square beam of the unit cell along its axis in eight triangles (four sides, no ends), so
// that the cells repeated at every whole offset join into endless beams. The beams are a little
// thinner from x to z so their walls never lie in one plane where they cross.
//
// The show draws the whole lattice with the first surface of cube_x; all three objects name that
// surface, so each gets per-corner coordinates from its cubic image map of "data\cube_beam.jpg".
// A cubic map takes the two coordinates across a face: along the beam one picture per cell, and
// across it the picture's first few hundredths. So the picture is symmetric about its diagonal
// and near its edge rows and columns holds the beam's look: a steel-blue bar with a rounded
// highlight, rings of light along it and a hot glow where beams meet.
#include "det_math.h"
#include "file_io.h"
#include "image.h"
#include "jpeg_writer.h"
#include "lightwave/lwo_writer.h"
#include "lightwave/lws_writer.h"
#include "paint.h"
#include "scene_registry.h"

#include <cmath>

namespace datagen {
namespace {

constexpr float kHalfWidths[3] = {0.036f, 0.034f, 0.032f}; // x, y, z beams
constexpr const char* kSurfaceName = "cube_lattice";

LwoSurface LatticeSurface()
{
    LwoSurface surface;
    surface.name = kSurfaceName;
    surface.red = surface.green = surface.blue = 255;
    surface.flags = kLwoDoubleSided;
    surface.luminosity = 256;
    surface.diffuse = 256;
    LwoTexture texture;
    texture.slot = "CTEX";
    texture.projection = "Cubic Image Map";
    texture.image = "data\\cube_beam.jpg";
    texture.size = {1, 1, 1};
    surface.textures.push_back(texture);
    return surface;
}

// The beam along axis (0 x, 1 y, 2 z) from -w to 1 - w, so each cell's beam starts where the
// previous cell's ends.
LwoObject BeamObject(int axis)
{
    const float w = kHalfWidths[axis];
    LwoObject beam;
    const uint16_t surface = beam.AddSurface(LatticeSurface());
    // Corner (along, s, t): s and t are the two across axes, each -w or +w.
    uint16_t corner[2][4];
    const float across[4][2] = {{-w, -w}, {w, -w}, {w, w}, {-w, w}};
    for (int end = 0; end < 2; ++end) {
        for (int k = 0; k < 4; ++k) {
            float c[3];
            c[axis] = end == 0 ? -w : 1 - w;
            c[(axis + 1) % 3] = across[k][0];
            c[(axis + 2) % 3] = across[k][1];
            corner[end][k] = beam.AddPoint(c[0], c[1], c[2]);
        }
    }
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        beam.AddPolygon({corner[0][k], corner[1][k], corner[1][next]}, surface);
        beam.AddPolygon({corner[0][k], corner[1][next], corner[0][next]}, surface);
    }
    return beam;
}

// Distance of t to the nearest whole number: the picture wraps.
double Wrapped(double t) { return std::fabs(t - std::floor(t + 0.5)); }

// The beam's look along its length (a = 0 at a crossing) at across-distance c from its middle.
double BeamLight(double along, double across)
{
    const double d = Wrapped(along);
    const double crossing = Exp(-(d / 0.04) * (d / 0.04));
    const double rings = Exp(-(Wrapped(along * 4 + 0.5) / 0.04) * (Wrapped(along * 4 + 0.5) / 0.04));
    const double bar = Exp(-(across / 0.06) * (across / 0.06));
    return bar * (0.4 + 0.45 * rings + 0.6 * crossing);
}

Rgb BeamTexel(double u, double v)
{
    const double light = BeamLight(u, Wrapped(v)) + BeamLight(v, Wrapped(u));
    const Rgb steel = Rgb255(30, 70, 150);
    const Rgb glow = Rgb255(120, 220, 255);
    const Rgb hot = Rgb255(255, 255, 255);
    const Rgb colour = MixRgb(steel, glow, SmoothStep(0.25, 0.8, light));
    return MixRgb(colour, hot, SmoothStep(0.9, 1.5, light)) * Clamp(light * 1.6, 0.0, 1.0);
}

bool WriteBeamPicture(const std::string& path)
{
    Image picture(256, 256);
    FillPixels(picture, [&](int x, int y) { return BeamTexel((x + 0.5) / 256.0, (y + 0.5) / 256.0); });
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 92);
    return !jpeg.empty() && WriteFileBytes(path, jpeg);
}

bool WriteCubeObjects(const std::string& dataDirectory)
{
    return WriteBeamPicture(dataDirectory + "/cube_beam.jpg") && WriteLwo(dataDirectory + "/cube_x.lwo", BeamObject(0))
        && WriteLwo(dataDirectory + "/cube_y.lwo", BeamObject(1))
        && WriteLwo(dataDirectory + "/cube_z.lwo", BeamObject(2));
}

} // namespace

DATAGEN_SCENE("cube_objects", WriteCubeObjects);

} // namespace datagen
