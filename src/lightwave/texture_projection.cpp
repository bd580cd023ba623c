#include "lightwave/texture_projection.h"

#include <cmath>

#include "engine/texture.h"
#include "render/trigonometry.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoOverPi = 0.63661975f;
constexpr float kOneOverPi = 0.31830987f;

QlnTextureCoordinates Planar(const QlnVector& p, const QlnVector& s, int32_t axis)
{
    // Axis bit 0 alone decides where u comes from, bit 1 alone where v comes from.
    const float a = (axis & QlnTexture::kAxisX) ? p.z / s.z : p.x / s.x;
    const float b = (axis & QlnTexture::kAxisY) ? p.z / s.z : p.y / s.y;
    return {a + 0.5f, 0.5f - b};
}

QlnTextureCoordinates Cylindrical(const QlnVector& p, const QlnVector& s, int32_t axis)
{
    float h, t;
    if (axis == QlnTexture::kAxisX) {
        h = QlnLightwaveHeading(p.z, -p.y);
        t = p.x / s.x;
    } else if (axis == QlnTexture::kAxisY) {
        h = QlnLightwaveHeading(-p.x, p.z);
        t = p.y / s.y;
    } else {
        h = QlnLightwaveHeading(-p.x, -p.y);
        t = p.z / s.z;
    }
    return {1 - h * kTwoOverPi, 0.5f - t};
}

QlnTextureCoordinates Spherical(const QlnVector& p, int32_t axis)
{
    float h, e;
    if (axis == QlnTexture::kAxisX) {
        h = QlnLightwaveHeading(p.z, -p.y);
        e = QlnLightwavePitch(p.z, p.x, -p.y);
    } else if (axis == QlnTexture::kAxisY) {
        h = QlnLightwaveHeading(-p.x, p.z);
        e = QlnLightwavePitch(-p.x, p.y, p.z);
    } else {
        h = QlnLightwaveHeading(-p.x, -p.y);
        e = QlnLightwavePitch(-p.x, p.z, -p.y);
    }
    return {1 - h * kTwoOverPi, 0.5f - e * kOneOverPi};
}

// The dominant component of the normal picks the face of the cube; ties go to Z.
QlnTextureCoordinates Cubic(const QlnVector& p, const QlnVector& s, const QlnVector& n)
{
    const float x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
    if (x > y && x > z)
        return {p.y / s.y, p.z / s.z};
    if (y > x && y > z)
        return {p.x / s.x, p.z / s.z};
    return {p.x / s.x, p.y / s.y};
}

} // namespace

float QlnLightwaveHeading(float a, float b)
{
    if (b == 0) {
        if (a == 0)
            return 0;
        return a < 0 ? kPi / 2 : -kPi / 2;
    }
    const float t = ArcTangent(a / b);
    return b > 0 ? -t : kPi - t;
}

float QlnLightwavePitch(float a, float b, float c)
{
    if (a == 0 && c == 0) {
        if (b == 0)
            return 0;
        return b > 0 ? kPi / 2 : -kPi / 2;
    }
    return ArcTangent(b / std::sqrt(a * a + c * c));
}

QlnTextureCoordinates QlnProjectTexture(const QlnTexture& texture, const QlnVector& point, const QlnVector& normal)
{
    const QlnVector p = point - texture.Centre();
    const QlnVector& s = texture.Size();
    const QlnVector& k = texture.Tiling();
    const int32_t projection = texture.Projection();
    QlnTextureCoordinates uv;
    // Tested in the order planar, cylindrical, spherical, cubic; no known bit counts as planar.
    if (projection & QlnTexture::kPlanar) {
        uv = Planar(p, s, texture.Axis());
    } else if (projection & QlnTexture::kCylindrical) {
        uv = Cylindrical(p, s, texture.Axis());
        if (k.x != 1)
            uv.u *= k.x;
        return uv; // a cylinder tiles around its axis only
    } else if (projection & QlnTexture::kSpherical) {
        uv = Spherical(p, texture.Axis());
    } else if (projection & QlnTexture::kCubic) {
        uv = Cubic(p, s, normal);
    } else {
        uv = Planar(p, s, texture.Axis());
    }
    if (k.x != 1)
        uv.u *= k.x;
    if (k.y != 1)
        uv.v *= k.y;
    return uv;
}
