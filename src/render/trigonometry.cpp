#include "render/trigonometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// glibc's method (Arm's optimized-routines sinf): the argument is reduced to r in [-pi/4, pi/4]
// with x = r + q pi/2, a polynomial in r is summed in double, and the result rounded to float once.
// Every step is a plain double operation, in glibc's order. x86-64 without -mfma and WebAssembly
// have no fused multiply-add, so every build gives the same bits; glibc's FMA variant, which it
// picks on processors that have FMA, rounds differently at 34 of the 2^32 floats.
// optimized-routines: Copyright (c) 2018 Arm Limited. Permission is hereby granted, free of
// charge, to any person obtaining a copy of this software and associated documentation files (the
// "Software"), to deal in the Software without restriction, including without limitation the
// rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies of the
// Software, and to permit persons to whom the Software is furnished to do so, subject to the
// following conditions: The above copyright notice and this permission notice shall be included
// in all copies or substantial portions of the Software. THE SOFTWARE IS PROVIDED "AS IS", WITHOUT
// WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF
// MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
// AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN
// ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR
// THE USE OR OTHER DEALINGS IN THE SOFTWARE.
namespace {

// std::bit_cast is missing from the web build's C++ library.
uint32_t Bits(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Top 12 bits of |x| (exponent and the first 3 bits of the mantissa), compared as ranges.
uint32_t Top12(float x) { return (Bits(x) >> 20) & 0x7ff; }
constexpr uint32_t kTiny = 0x398;       // |x| < 2^-12: sin x = x, cos x = 1 in float
constexpr uint32_t kNoReduce = 0x3f4;   // |x| < 0.75: no reduction
constexpr uint32_t kFastReduce = 0x42f; // |x| < 120: one multiply-subtract with pi/2 in double
constexpr uint32_t kInfinite = 0x7f8;

constexpr double kHalfPi = 0x1.921FB54442D18p0;
constexpr double kTwoOverPiScaled = 0x1.45F306DC9C883p+23; // 2/pi 2^24: q lands in bits 24..31
constexpr double kTwoPiOver2To64 = 0x1.921FB54442D18p-62;

// The 192 bits of 2/pi after the point; the large reduction reads 32 of them at a time, from a
// start that moves 8 bits at a time.
constexpr uint32_t kTwoOverPiBits[6] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041};
constexpr uint32_t TwoOverPiWindow(int k)
{
    // Bits 8k - 24 .. 8k + 7 of the expansion (bit 0 is the first after the point), 0 before it.
    const int end = 8 * k + 8; // one past the last bit
    uint64_t window = 0;
    for (int bit = end - 32; bit < end; ++bit) {
        const uint32_t value = bit < 0 ? 0 : (kTwoOverPiBits[bit / 32] >> (31 - bit % 32)) & 1;
        window = window << 1 | value;
    }
    return static_cast<uint32_t>(window);
}
constexpr auto kTwoOverPiWindows = [] {
    std::array<uint32_t, 24> windows{};
    for (int k = 0; k < 24; ++k)
        windows[k] = TwoOverPiWindow(k);
    return windows;
}();

struct Reduced {
    double r;
    int quadrant;
};

// |x| < 120: pi/2 in double is good to 55 bits, enough for the cancellation there.
Reduced ReduceFast(double x)
{
    const double scaled = x * kTwoOverPiScaled;
    const int quadrant = (static_cast<int32_t>(scaled) + 0x800000) >> 24;
    return {x - quadrant * kHalfPi, quadrant};
}

// |x| >= 120, sign ignored: the product of the mantissa with 96 bits of 2/pi, exact modulo 4,
// as a 2.62 fixed-point number.
Reduced ReduceLarge(uint32_t bits)
{
    const uint32_t* window = &kTwoOverPiWindows[(bits >> 26) & 15];
    const int shift = (bits >> 23) & 7;
    const uint32_t mantissa = ((bits & 0xffffff) | 0x800000) << shift;
    const uint64_t high = static_cast<uint32_t>(mantissa * window[0]);
    const uint64_t middle = static_cast<uint64_t>(mantissa) * window[4];
    const uint64_t low = static_cast<uint64_t>(mantissa) * window[8];
    uint64_t fraction = ((low >> 32) | (high << 32)) + middle;
    const uint64_t quadrant = (fraction + (1ULL << 61)) >> 62;
    fraction -= quadrant << 62;
    return {static_cast<double>(static_cast<int64_t>(fraction)) * kTwoPiOver2To64, static_cast<int>(quadrant)};
}

double SinePolynomial(double r, double r2)
{
    const double r3 = r * r2;
    const double tail = -0x1.994eb3774cf24p-13 * r2 + 0x1.1107605230bc4p-7;
    const double r5 = r3 * r2;
    const double head = r3 * -0x1.555545995a603p-3 + r;
    return r5 * tail + head;
}

double CosinePolynomial(double r2)
{
    const double r4 = r2 * r2;
    const double tail = r2 * 0x1.99343027bf8c3p-16 + -0x1.6c087e89a359dp-10;
    const double head = r2 * -0x1.ffffffd0c621cp-2 + 0x1p0;
    const double r6 = r4 * r2;
    const double middle = r4 * 0x1.55553e1068f19p-5 + head;
    return r6 * tail + middle;
}

// sin(r + quadrant pi/2). Negating is exact, so -P(r) has the bits of P(-r) or of P with
// negated coefficients.
float SineInQuadrant(double r, int quadrant)
{
    const double value = quadrant & 1 ? CosinePolynomial(r * r) : SinePolynomial(r, r * r);
    return static_cast<float>(quadrant & 2 ? -value : value);
}

} // namespace

float Sine(float x)
{
    if (Top12(x) < kTiny)
        return x;
    if (Top12(x) < kNoReduce)
        return SineInQuadrant(x, 0);
    if (Top12(x) < kFastReduce) {
        const Reduced reduced = ReduceFast(x);
        return SineInQuadrant(reduced.r, reduced.quadrant);
    }
    if (Top12(x) >= kInfinite)
        return x - x;
    // The large reduction takes |x|; sine is odd.
    const Reduced reduced = ReduceLarge(Bits(x));
    const float sine = SineInQuadrant(reduced.r, reduced.quadrant);
    return std::signbit(x) ? -sine : sine;
}

float Cosine(float x)
{
    if (Top12(x) < kTiny)
        return 1.0f;
    if (Top12(x) < kNoReduce)
        return SineInQuadrant(x, 1);
    if (Top12(x) >= kInfinite)
        return x - x;
    const Reduced reduced = Top12(x) < kFastReduce ? ReduceFast(x) : ReduceLarge(Bits(x));
    return SineInQuadrant(reduced.r, reduced.quadrant + 1);
}

// fdlibm's atanf, which glibc ships: all in float, atan(t) = t - t^3 P(t^2) after moving |x|
// next to 0, 0.5, 1, 1.5 or infinity, where atan is known to twice float precision.
// fdlibm: Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved. Developed at SunPro,
// a Sun Microsystems, Inc. business. Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice is preserved.
namespace {

struct KnownArcTangent {
    float high, low;
};
constexpr KnownArcTangent kAtHalf = {4.6364760399e-01f, 5.0121582440e-09f};
constexpr KnownArcTangent kAtOne = {7.8539812565e-01f, 3.7748947079e-08f};
constexpr KnownArcTangent kAtOneAndHalf = {9.8279368877e-01f, 3.4473217170e-08f};
constexpr KnownArcTangent kAtInfinity = {1.5707962513e+00f, 7.5497894159e-08f};

// c[0] + w (c[1] + w (c[2] + ...)), innermost first.
template <size_t N>
float Horner(const float (&c)[N], float w)
{
    float sum = c[N - 1];
    for (size_t i = N - 1; i-- > 0;)
        sum = c[i] + w * sum;
    return sum;
}

// (t - atan(t)) / t, its odd and even powers of t^2 summed apart, as fdlibm does.
float ArcTangentSeries(float t)
{
    constexpr float kOdd[] = {3.3333334327e-01f, 1.4285714924e-01f, 9.0908870101e-02f,
                              6.6610731184e-02f, 4.9768779427e-02f, 1.6285819933e-02f};
    constexpr float kEven[] = {-2.0000000298e-01f, -1.1111110449e-01f, -7.6918758452e-02f, -5.8335702866e-02f,
                               -3.6531571299e-02f};
    const float z = t * t;
    const float w = z * z;
    return z * Horner(kOdd, w) + w * Horner(kEven, w);
}

// atan(a) for a >= 7/16 as known + atan(t), t the argument moved next to the known point.
float ArcTangentNear(const KnownArcTangent& known, float t)
{
    return known.high - ((t * ArcTangentSeries(t) - known.low) - t);
}

} // namespace

float ArcTangent(float x)
{
    const uint32_t magnitude = Bits(x) & 0x7fffffff;
    if (magnitude > 0x7f800000)
        return x + x;
    if (magnitude < 0x31000000) // |x| < 2^-29
        return x;
    if (magnitude < 0x3ee00000) // |x| < 7/16
        return x - x * ArcTangentSeries(x);
    const float a = std::fabs(x);
    float angle;
    if (magnitude >= 0x4c000000) // |x| >= 2^25
        angle = kAtInfinity.high + kAtInfinity.low;
    else if (magnitude < 0x3f300000) // 11/16
        angle = ArcTangentNear(kAtHalf, (2.0f * a - 1.0f) / (2.0f + a));
    else if (magnitude < 0x3f980000) // 19/16
        angle = ArcTangentNear(kAtOne, (a - 1.0f) / (a + 1.0f));
    else if (magnitude < 0x401c0000) // 39/16
        angle = ArcTangentNear(kAtOneAndHalf, (a - 1.5f) / (1.0f + 1.5f * a));
    else
        angle = ArcTangentNear(kAtInfinity, -1.0f / a);
    return std::signbit(x) ? -angle : angle;
}
