// QlnMatrix, QlnVector, QlnColor and the math routines the engine and the parts share.
// Matrices are row-major and act on row vectors (p' = p x M); A x B applies A first.
#pragma once

#include <cstdint>

// The records compare field by field (operator== defaulted), as numbers: 0 equals -0.
struct QlnVector {
    float x = 0, y = 0, z = 0;
    bool operator==(const QlnVector&) const = default;
};

// Stored blue first, as the device's colour records are.
struct QlnColor {
    float b = 0, g = 0, r = 0, a = 0;
    bool operator==(const QlnColor&) const = default;
};

struct QlnMatrix {
    float m[16] = {};
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    bool operator==(const QlnMatrix&) const = default;
};

// Matrices
void SetIdentity(QlnMatrix& out);
void SetZero(QlnMatrix& out);
// out = A x B treating both as affine; out may be A or B.
void MultiplyAffine(QlnMatrix& out, const QlnMatrix& a, const QlnMatrix& b);
// out = A x B as full 4 x 4 matrices; out may be A or B.
void Multiply(QlnMatrix& out, const QlnMatrix& a, const QlnMatrix& b);
// Rx(ax) x Ry(ay) x Rz(az), no translation.
void RotationXYZ(QlnMatrix& out, float ax, float ay, float az);
// Rz(az) x Ry(ay) x Rx(ax), no translation.
void RotationZYX(QlnMatrix& out, float ax, float ay, float az);
// Rotation about an axis through the origin; the axis must not be zero.
void RotationAxis(QlnMatrix& out, const QlnVector& axis, float angle);
// Rz(roll) x Rx(pitch) x Ry(yaw).
void RotationYawPitchRoll(QlnMatrix& out, float yaw, float pitch, float roll);
// Left-handed view matrix looking from eye at target with the given up vector.
void LookAtLH(QlnMatrix& out, const QlnVector& eye, const QlnVector& target, const QlnVector& up);
// View matrix with the up-vector fallbacks and a roll about the view direction.
void LookAtRoll(QlnMatrix& out, const QlnVector& eye, const QlnVector& target, float roll, const QlnVector& up);
// Gauss-Jordan inverse with full pivoting along the row; returns the determinant, 0 when singular.
float Invert(QlnMatrix& out, const QlnMatrix& m);
// p x M for a point (translation applied) and for a direction (3 x 3 block only).
QlnVector TransformPoint(const QlnVector& p, const QlnMatrix& m);
QlnVector TransformNormal(const QlnVector& v, const QlnMatrix& m);

// Vectors
void Cross(QlnVector& out, const QlnVector& a, const QlnVector& b);
void Lerp(QlnVector& out, const QlnVector& a, const QlnVector& b, float t);
float Dot(const QlnVector& a, const QlnVector& b);
float Length(const QlnVector& v);
// v / |v|; a zero vector stays zero.
QlnVector Normalize(const QlnVector& v);
inline QlnVector operator+(const QlnVector& a, const QlnVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline QlnVector operator-(const QlnVector& a, const QlnVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline QlnVector operator*(const QlnVector& a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// Colours
QlnColor ScaledColor(const QlnColor& colour, float s);
void ScaleColor(QlnColor& out, const QlnColor& colour, float s);
void ScaleColor(QlnColor& colour, float s);
// ARGB word, each channel trunc(value x 255) kept to its own 8 bits.
uint32_t PackColor(const QlnColor& colour);
uint32_t PackArgb(float a, float r, float g, float b);
