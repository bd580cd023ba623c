#include "render/sphere_visibility.h"

#include <cmath>

namespace {

// Column c of a row-vector matrix: p x M gives clip coordinate c = (p, 1) . column c.
void Column(const QlnMatrix& m, int c, float out[4])
{
    for (int r = 0; r < 4; ++r)
        out[r] = m.m[4 * r + c];
}

} // namespace

bool QlnSphereVisible(const QlnMatrix& m, const QlnVector& centre, float radius)
{
    float x[4], y[4], z[4], w[4];
    Column(m, 0, x);
    Column(m, 1, y);
    Column(m, 2, z);
    Column(m, 3, w);
    // Inside means each of these is >= 0: w + x, w - x, w + y, w - y, z, w - z.
    float planes[6][4];
    for (int i = 0; i < 4; ++i) {
        planes[0][i] = w[i] + x[i];
        planes[1][i] = w[i] - x[i];
        planes[2][i] = w[i] + y[i];
        planes[3][i] = w[i] - y[i];
        planes[4][i] = z[i];
        planes[5][i] = w[i] - z[i];
    }
    for (const float* p : planes) {
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (length <= 0.0f)
            continue; // a degenerate plane cuts nothing away
        const float distance = (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3]) / length;
        if (distance < -radius)
            return false;
    }
    return true;
}
