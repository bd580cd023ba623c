#include "scenes/scene3d_shapes.h"

#include "det_math.h"

namespace datagen::shapes {
namespace {

LwVec Sub(const LwVec& a, const LwVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
LwVec Cross(const LwVec& a, const LwVec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const LwVec& a, const LwVec& b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }
LwVec Add(const LwVec& a, const LwVec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
LwVec Scaled(const LwVec& a, double k) { return {float(a.x * k), float(a.y * k), float(a.z * k)}; }

} // namespace

void AddTriangle(const Builder& to, uint16_t a, uint16_t b, uint16_t c, const LwVec& towards)
{
    const std::vector<LwVec>& points = to.object.Points();
    // The show's smooth normals take (A - B) x (C - B), which points at the viewer of a triangle
    // that runs counter-clockwise on screen: the side it hides.
    const LwVec hidden = Cross(Sub(points[a], points[b]), Sub(points[c], points[b]));
    const double side = Dot(hidden, towards);
    if (side == 0)
        return; // no area, or seen edge-on: nothing to draw
    const bool shownAsWritten = side < 0;
    const bool wantShownAsWritten = to.winding == Winding::AsShown;
    if (shownAsWritten == wantShownAsWritten)
        to.object.AddPolygon({a, b, c}, to.surface);
    else
        to.object.AddPolygon({c, b, a}, to.surface);
}

void AddQuad(const Builder& to, uint16_t a, uint16_t b, uint16_t c, uint16_t d, const LwVec& towards)
{
    AddTriangle(to, a, b, c, towards);
    AddTriangle(to, a, c, d, towards);
}

uint16_t AddLathe(const Builder& to, const std::vector<ProfilePoint>& profile, int segments, bool inside,
                  const LwVec& offset)
{
    const auto first = static_cast<uint16_t>(to.object.Points().size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s < segments; ++s) {
            const double a = kTwoPi * s / segments;
            to.object.AddPoint(Add(offset, {float(p.radius * Cos(a)), float(p.height), float(p.radius * Sin(a))}));
        }
    }
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int s = 0; s < segments; ++s) {
            const int next = (s + 1) % segments;
            const auto at = [&](size_t r, int k) { return static_cast<uint16_t>(first + r * segments + k); };
            // The right-hand normal of the profile's direction (dr, dy), swept to this segment:
            // outward for a profile that keeps the solid on its left.
            const double a = kTwoPi * (s + 0.5) / segments;
            const double dr = profile[ring + 1].radius - profile[ring].radius;
            const double dy = profile[ring + 1].height - profile[ring].height;
            const LwVec out{float(dy * Cos(a)), float(-dr), float(dy * Sin(a))};
            AddQuad(to, at(ring, s), at(ring, next), at(ring + 1, next), at(ring + 1, s),
                    inside ? Scaled(out, -1) : out);
        }
    }
    return first;
}

void AddDisc(const Builder& to, double radius, double y, int segments, bool facingUp, const LwVec& offset)
{
    const uint16_t centre = to.object.AddPoint(Add(offset, {0, float(y), 0}));
    const auto first = static_cast<uint16_t>(to.object.Points().size());
    for (int s = 0; s < segments; ++s) {
        const double a = kTwoPi * s / segments;
        to.object.AddPoint(Add(offset, {float(radius * Cos(a)), float(y), float(radius * Sin(a))}));
    }
    const LwVec up{0, facingUp ? 1.0f : -1.0f, 0};
    for (int s = 0; s < segments; ++s)
        AddTriangle(to, centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + (s + 1) % segments),
                    up);
}

void AddSphere(const Builder& to, int rings, int segments, bool inside,
               const std::function<LwVec(const LwVec& direction)>& shape)
{
    const auto first = static_cast<uint16_t>(to.object.Points().size());
    std::vector<LwVec> directions;
    for (int r = 0; r < rings; ++r) {
        const double polar = kPi * r / (rings - 1);
        for (int s = 0; s < segments; ++s) {
            const double a = kTwoPi * s / segments;
            const LwVec d{float(Sin(polar) * Cos(a)), float(Cos(polar)), float(Sin(polar) * Sin(a))};
            directions.push_back(d);
            to.object.AddPoint(shape(d));
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int next = (s + 1) % segments;
            const auto at = [&](int ring, int k) { return static_cast<uint16_t>(first + ring * segments + k); };
            const LwVec& d0 = directions[r * segments + s];
            const LwVec& d1 = directions[(r + 1) * segments + next];
            const LwVec out = Add(d0, d1);
            const LwVec towards = inside ? Scaled(out, -1) : out;
            // At the poles one triangle of the quad has no area; AddTriangle leaves it out.
            AddQuad(to, at(r, s), at(r, next), at(r + 1, next), at(r + 1, s), towards);
        }
    }
}

void AddTorus(const Builder& to, double major, double minor, int around, int tube)
{
    const auto first = static_cast<uint16_t>(to.object.Points().size());
    for (int i = 0; i < around; ++i) {
        const double a = kTwoPi * i / around;
        for (int j = 0; j < tube; ++j) {
            const double b = kTwoPi * j / tube;
            const double r = major + minor * Cos(b);
            to.object.AddPoint({float(r * Cos(a)), float(minor * Sin(b)), float(r * Sin(a))});
        }
    }
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < tube; ++j) {
            const auto at = [&](int ii, int jj) {
                return static_cast<uint16_t>(first + (ii % around) * tube + (jj % tube));
            };
            const double a = kTwoPi * (i + 0.5) / around, b = kTwoPi * (j + 0.5) / tube;
            const LwVec out{float(Cos(b) * Cos(a)), float(Sin(b)), float(Cos(b) * Sin(a))};
            AddQuad(to, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), out);
        }
    }
}

} // namespace datagen::shapes
