#include "render/trigonometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

uint32_t Bits(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

float FromBits(uint32_t bits)
{
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Every 4099th bit pattern: about a million floats of every sign and magnitude.
template <typename Check>
void ForSampledFloats(Check check)
{
    for (uint64_t bits = 0; bits < (1ULL << 32); bits += 4099) {
        const float x = FromBits(static_cast<uint32_t>(bits));
        if (std::isfinite(x))
            check(x);
    }
}

struct Case {
    float x, sine, cosine;
};

// Each range (no reduction, the one-step reduction below 120, the long one above), both signs,
// and inputs where MinGW's sinf or cosf rounds the other way (0.138, 0.7932, 5.0082, 5.511,
// 130.0206, -130.1328) or is far off (-1e30, FLT_MAX).
constexpr Case kCases[] = {
    {0x1.4f8b58p-17f, 0x1.4f8b58p-17f, 0x1p+0f},        {0x1.1a9fbep-3f, 0x1.19ba52p-3f, 0x1.fb21eap-1f},
    {-0x1p-1f, -0x1.eaee88p-2f, 0x1.c1528p-1f},         {0x1.961e5p-1f, 0x1.6cda2ap-1f, 0x1.6733fep-1f},
    {0x1p+1f, 0x1.d18f6ep-1f, -0x1.aa2266p-2f},         {-0x1.4p+1f, -0x1.326afp-1f, -0x1.9a2f7ep-1f},
    {0x1.921fb6p+1f, -0x1.777a5cp-24f, -0x1p+0f},       {0x1.40865ap+2f, -0x1.e9c304p-1f, 0x1.2a8326p-2f},
    {0x1.60b43ap+2f, -0x1.65393cp-1f, 0x1.6eca62p-1f},  {-0x1.18p+4f, 0x1.f3854p-1f, 0x1.c169bep-3f},
    {-0x1.dff5c2p+6f, -0x1.2516bp-1f, 0x1.a3d028p-1f},  {0x1.ep+6f, 0x1.2945dep-1f, 0x1.a0dc54p-1f},
    {0x1.040a8cp+7f, -0x1.dffc9ap-1f, -0x1.646894p-2f}, {-0x1.0443fep+7f, 0x1.f0ebc6p-1f, -0x1.ed5f7p-3f},
    {-0x1.81cd6cp+13f, 0x1.68961p-1f, 0x1.6b7c4p-1f},   {0x1.c9c38p+24f, 0x1.eda27cp-1f, -0x1.0fccbap-2f},
    {-0x1.93e594p+99f, 0x1.95136p-1f, -0x1.392444p-1f}, {FLT_MAX, -0x1.0b3366p-1f, 0x1.b4bf2cp-1f},
};

// Each range of the reduction (none, next to 0.5, 1, 1.5 or infinity, and infinity itself),
// where MinGW's atanf rounds the other way (-0.4368, -0.6828, -1.1832, 298.8222) or not.
struct ArcTangentCase {
    float x, arcTangent;
};
constexpr ArcTangentCase kArcTangentCases[] = {
    {0x1.b7cdfep-34f, 0x1.b7cdfep-34f}, {-0x1.bf488p-2f, -0x1.a5b4dcp-2f}, {0x1.99999ap-3f, 0x1.94442p-3f},
    {-0x1.5d97f6p-1f, -0x1.32bbc4p-1f}, {0x1p-1f, 0x1.dac67p-2f},          {0x1p+0f, 0x1.921fb6p-1f},
    {-0x1.2ee632p+0f, -0x1.bcfcb8p-1f}, {0x1.36f694p+1f, 0x1.2e28cp+0f},   {-0x1p+1f, -0x1.1b6e1ap+0f},
    {0x1.2ad27cp+8f, 0x1.914464p+0f},   {0x1.c9c38p+24f, 0x1.921fb4p+0f},  {-0x1p+26f, -0x1.921fb6p+0f},
};

TEST(Trigonometry, GivesTheseBitsOnEveryBuild)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(Bits(Sine(c.x)), Bits(c.sine)) << "sin " << std::hexfloat << c.x;
        EXPECT_EQ(Bits(Cosine(c.x)), Bits(c.cosine)) << "cos " << std::hexfloat << c.x;
    }
    for (const ArcTangentCase& c : kArcTangentCases)
        EXPECT_EQ(Bits(ArcTangent(c.x)), Bits(c.arcTangent)) << "atan " << std::hexfloat << c.x;
}

// The sampled results folded into one number (FNV-1a), recorded from glibc's functions: a
// build whose compiler options or C library change a result fails here, not in a frame.
TEST(Trigonometry, SampledResultsHaveTheRecordedDigestOnEveryBuild)
{
    uint64_t digest = 0xcbf29ce484222325u;
    ForSampledFloats([&](float x) {
        for (const uint32_t bits : {Bits(Sine(x)), Bits(Cosine(x)), Bits(ArcTangent(x))})
            digest = (digest ^ bits) * 0x100000001b3u;
    });
    EXPECT_EQ(digest, 0xc5709256e90fea5du) << std::hex << digest;
}

TEST(Trigonometry, SineAndArcTangentAreOddCosineEvenAndNaNGivesNaN)
{
    int failures = 0;
    ForSampledFloats([&](float x) {
        if (Bits(Sine(-x)) != (Bits(Sine(x)) ^ 0x80000000u) || Bits(Cosine(-x)) != Bits(Cosine(x))
            || Bits(ArcTangent(-x)) != (Bits(ArcTangent(x)) ^ 0x80000000u))
            if (++failures <= 5)
                ADD_FAILURE() << std::hexfloat << x;
    });
    EXPECT_EQ(failures, 0);
    for (const float x : {INFINITY, -INFINITY, NAN}) {
        EXPECT_TRUE(std::isnan(Sine(x))) << x;
        EXPECT_TRUE(std::isnan(Cosine(x))) << x;
    }
    EXPECT_TRUE(std::isnan(ArcTangent(NAN)));
    EXPECT_EQ(ArcTangent(INFINITY), 0x1.921fb6p+0f);
    EXPECT_EQ(ArcTangent(-INFINITY), -0x1.921fb6p+0f);
}

// The point of the functions: the bits of glibc's sinf, cosf and atanf, which made the reference
// frames. glibc's sinf and cosf for processors with FMA round differently at 34 floats, none of
// them sampled.
TEST(Trigonometry, GivesGlibcsBits)
{
#if defined(__GLIBC__)
    int failures = 0;
    ForSampledFloats([&](float x) {
        if (Bits(Sine(x)) != Bits(std::sin(x)) || Bits(Cosine(x)) != Bits(std::cos(x))
            || Bits(ArcTangent(x)) != Bits(std::atan(x)))
            if (++failures <= 5)
                ADD_FAILURE() << std::hexfloat << x;
    });
    EXPECT_EQ(failures, 0);
#else
    GTEST_SKIP() << "not glibc";
#endif
}

} // namespace
