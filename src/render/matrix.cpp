#include "render/matrix.h"

#include <cmath>
#include <utility>

#include "render/trigonometry.h"

namespace {

const QlnMatrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

QlnMatrix ViewFromAxes(const QlnVector& x, const QlnVector& y, const QlnVector& z, const QlnVector& eye)
{
    return {{x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}};
}

uint32_t Channel(float value)
{
    const float scaled = value * 255.0f;
    // Beyond the int range (or NaN) the conversion itself would be undefined.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu;
}

} // namespace

void SetIdentity(QlnMatrix& out) { out = kIdentity; }

void SetZero(QlnMatrix& out) { out = QlnMatrix{}; }

void MultiplyAffine(QlnMatrix& out, const QlnMatrix& a, const QlnMatrix& b)
{
    QlnMatrix r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r[row * 4 + col] = a[row * 4] * b[col] + a[row * 4 + 1] * b[4 + col] + a[row * 4 + 2] * b[8 + col];
    for (int col = 0; col < 3; ++col)
        r[12 + col] = a[12] * b[col] + a[13] * b[4 + col] + a[14] * b[8 + col] + b[12 + col];
    r[3] = r[7] = r[11] = 0;
    r[15] = 1;
    out = r;
}

void Multiply(QlnMatrix& out, const QlnMatrix& a, const QlnMatrix& b)
{
    QlnMatrix r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + col];
            r[row * 4 + col] = sum;
        }
    out = r;
}

void RotationXYZ(QlnMatrix& out, float ax, float ay, float az)
{
    const float sx = Sine(ax), cx = Cosine(ax);
    const float sy = Sine(ay), cy = Cosine(ay);
    const float sz = Sine(az), cz = Cosine(az);
    out = kIdentity;
    out[0] = cz * cy;
    out[1] = cy * sz;
    out[2] = -sy;
    out[4] = cz * sx * sy - sz * cx;
    out[5] = cz * cx + sx * sy * sz;
    out[6] = sx * cy;
    out[8] = sx * sz + cz * sy * cx;
    out[9] = sz * sy * cx - sx * cz;
    out[10] = cy * cx;
}

namespace {

QlnMatrix Rx(float a)
{
    QlnMatrix m = kIdentity;
    m[5] = Cosine(a), m[6] = Sine(a), m[9] = -Sine(a), m[10] = Cosine(a);
    return m;
}
QlnMatrix Ry(float a)
{
    QlnMatrix m = kIdentity;
    m[0] = Cosine(a), m[2] = -Sine(a), m[8] = Sine(a), m[10] = Cosine(a);
    return m;
}
QlnMatrix Rz(float a)
{
    QlnMatrix m = kIdentity;
    m[0] = Cosine(a), m[1] = Sine(a), m[4] = -Sine(a), m[5] = Cosine(a);
    return m;
}

} // namespace

void RotationZYX(QlnMatrix& out, float ax, float ay, float az)
{
    QlnMatrix zy;
    MultiplyAffine(zy, Rz(az), Ry(ay));
    MultiplyAffine(out, zy, Rx(ax));
}

void RotationYawPitchRoll(QlnMatrix& out, float yaw, float pitch, float roll)
{
    QlnMatrix zx;
    MultiplyAffine(zx, Rz(roll), Rx(pitch));
    MultiplyAffine(out, zx, Ry(yaw));
}

void RotationAxis(QlnMatrix& out, const QlnVector& axis, float angle)
{
    const QlnVector n = Normalize(axis);
    const float c = Cosine(angle), s = Sine(angle), t = 1 - c;
    out = kIdentity;
    out[0] = c + t * n.x * n.x;
    out[1] = t * n.x * n.y + s * n.z;
    out[2] = t * n.x * n.z - s * n.y;
    out[4] = t * n.x * n.y - s * n.z;
    out[5] = c + t * n.y * n.y;
    out[6] = t * n.y * n.z + s * n.x;
    out[8] = t * n.x * n.z + s * n.y;
    out[9] = t * n.y * n.z - s * n.x;
    out[10] = c + t * n.z * n.z;
}

void LookAtLH(QlnMatrix& out, const QlnVector& eye, const QlnVector& target, const QlnVector& up)
{
    const QlnVector z = Normalize(target - eye);
    QlnVector x, y;
    Cross(x, up, z);
    x = Normalize(x);
    Cross(y, z, x);
    out = ViewFromAxes(x, y, z, eye);
}

void LookAtRoll(QlnMatrix& out, const QlnVector& eye, const QlnVector& target, float roll, const QlnVector& up)
{
    const QlnVector z = Normalize(target - eye);
    QlnVector y = up - z * Dot(z, up);
    if (Length(y) < 1e-6f) {
        y = {-z.x * z.y, 1 - z.y * z.y, -z.z * z.y};
        if (Length(y) < 1e-6f)
            y = {-z.x * z.z, -z.y * z.z, 1 - z.z * z.z};
    }
    y = Normalize(y);
    QlnVector x;
    Cross(x, y, z);
    out = ViewFromAxes(x, y, z, eye);
    if (roll != 0) {
        QlnMatrix turn;
        RotationAxis(turn, z * -1.0f, roll);
        MultiplyAffine(out, out, turn);
    }
}

float Invert(QlnMatrix& out, const QlnMatrix& m)
{
    float a[4][4], inv[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[r * 4 + c];
            inv[r][c] = (r == c) ? 1.0f : 0.0f;
        }
    int columnOf[4] = {0, 1, 2, 3}; // which original column each working column holds
    float determinant = 1;
    for (int p = 0; p < 4; ++p) {
        int best = p;
        for (int c = p + 1; c < 4; ++c)
            if (std::fabs(a[p][c]) > std::fabs(a[p][best]))
                best = c;
        if (!(std::fabs(a[p][best]) > 0))
            return 0;
        if (best != p) {
            for (int r = 0; r < 4; ++r)
                std::swap(a[r][p], a[r][best]);
            std::swap(columnOf[p], columnOf[best]);
            determinant = -determinant;
        }
        const float pivot = a[p][p];
        determinant *= pivot;
        for (int c = 0; c < 4; ++c) {
            a[p][c] /= pivot;
            inv[p][c] /= pivot;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == p)
                continue;
            const float f = a[r][p];
            if (f == 0)
                continue;
            for (int c = 0; c < 4; ++c) {
                a[r][c] -= f * a[p][c];
                inv[r][c] -= f * inv[p][c];
            }
        }
    }
    // Working column k held original column columnOf[k], so row k of the result belongs there.
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c)
            out[columnOf[k] * 4 + c] = inv[k][c];
    return determinant;
}

QlnVector TransformPoint(const QlnVector& p, const QlnMatrix& m)
{
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

QlnVector TransformNormal(const QlnVector& v, const QlnMatrix& m)
{
    return {v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
            v.x * m[2] + v.y * m[6] + v.z * m[10]};
}

void Cross(QlnVector& out, const QlnVector& a, const QlnVector& b)
{
    out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void Lerp(QlnVector& out, const QlnVector& a, const QlnVector& b, float t)
{
    out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

float Dot(const QlnVector& a, const QlnVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float Length(const QlnVector& v) { return std::sqrt(Dot(v, v)); }

QlnVector Normalize(const QlnVector& v)
{
    const float length = Length(v);
    return length > 0 ? v * (1.0f / length) : v;
}

QlnColor ScaledColor(const QlnColor& colour, float s)
{
    return {colour.b * s, colour.g * s, colour.r * s, colour.a * s};
}

void ScaleColor(QlnColor& out, const QlnColor& colour, float s) { out = ScaledColor(colour, s); }

void ScaleColor(QlnColor& colour, float s) { ScaleColor(colour, colour, s); }

uint32_t PackArgb(float a, float r, float g, float b)
{
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

uint32_t PackColor(const QlnColor& colour) { return PackArgb(colour.a, colour.r, colour.g, colour.b); }
