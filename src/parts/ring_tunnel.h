// The light tunnel several parts draw: the wobbling ring swept along z from -700 to 700 in four
// depth bands of 50 segments around, its texture sliding along the tunnel with the phase, seen
// through a camera of its own and drawn over whatever the frame holds so far.
#pragma once

#include "engine/object.h"
#include "render/vertex_formats.h"

#include <cstdint>

class QlnCamera;
class QlnFog;
class QlnHelper;
class QlnImage;
class QlnSurface;
struct QlnMatrix;

namespace ring_tunnel {

constexpr int32_t kBands = 4;
constexpr int32_t kRingSteps = 100; // RingPoint's b for one turn
constexpr int32_t kRingStride = 2;  // so one turn has 50 segments

// Which ring point a quad's fan starts at: P = RingPoint (a, b) or Q = RingPoint (a, b + 2).
enum class QuadStart { P, Q };

// The quad of band (0..3, from z -700 to 700) between ring positions b and b + 2 at phase a, as
// a four-vertex fan: opaque white, normal -z, u 0.01 b at P and 0.01 (b + 2) at Q, v = 0.2 a
// shifted by 0.1 per band edge away from z 0. The first band's fan starts at firstBand, every
// other band's at P. Starting at P the fan runs P, Q at the band's lower depth, then Q, P at its
// upper depth; starting at Q it runs Q, P, then P, Q.
void Quad(float a, int32_t b, int32_t band, QuadStart firstBand, LitVertex out[4]);

// What a part's tunnels are seen and drawn with: a camera on the axis looking along +z at its
// target, the glow surface, the fog (none: unfogged) and where the first band's fans start.
struct View {
    View();
    ~View();

    QlnRef<QlnCamera> camera;
    QlnRef<QlnHelper> target;
    QlnRef<QlnSurface> surface;
    QlnRef<QlnFog> fog;
    QuadStart firstBand = QuadStart::P;
};

// Makes the view's camera at z = eye looking at a target at z = look (far 2048, aspect 0.65,
// zoom 3.2) and its glow surface over image; the fog and the first band are left to the caller.
void MakeView(View& view, float eye, float look, QlnImage* image);

// One tunnel at phase a, turned by the world matrix turn, with the view's camera animated to the
// part's time; drawn inside its own scene bracket without depth testing or depth writes.
void Draw(const View& view, float time, float a, const QlnMatrix& turn);

} // namespace ring_tunnel
