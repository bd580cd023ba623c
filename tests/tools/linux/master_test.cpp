// The mastering chain keeps every sample under its ceiling, however hot the mix, and fades out.
#include "synth/master.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

datagen::StereoBuffer HotMix(double seconds)
{
    datagen::StereoBuffer mix(datagen::SecondsToSamples(seconds));
    for (size_t i = 0; i < mix.Frames(); ++i) {
        const double tone = std::sin(i * 0.05) * 0.3;
        // A drum-like spike every quarter second, far louder than the tone.
        const double spike = (i % 11025) < 40 ? 6.0 * ((i % 2) ? 1.0 : -1.0) : 0.0;
        mix.left[i] = static_cast<float>(tone + spike);
        mix.right[i] = static_cast<float>(-tone + 0.5 * spike);
    }
    return mix;
}

} // namespace

TEST(Master, HoldsEveryPeakUnderTheCeiling)
{
    const double ceiling = 0.84;
    const std::vector<int16_t> pcm = datagen::Master(HotMix(3.0), ceiling, 10.0, 11.0);
    int peak = 0;
    for (int16_t s : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(peak, static_cast<int>(ceiling * 32767.0) + 1);
    EXPECT_GT(peak, static_cast<int>(0.7 * 32767.0)) << "the limiter brings peaks up to the ceiling";
}

TEST(Master, FadesToSilenceAtTheEnd)
{
    const std::vector<int16_t> pcm = datagen::Master(HotMix(3.0), 0.84, 1.5, 2.5);
    const size_t silentFrom = 2 * datagen::SecondsToSamples(2.5);
    for (size_t i = silentFrom; i < pcm.size(); ++i)
        ASSERT_EQ(pcm[i], 0) << "sample " << i;
    int early = 0;
    for (size_t i = 0; i < 2 * datagen::SecondsToSamples(1.0); ++i)
        early = std::max(early, std::abs(static_cast<int>(pcm[i])));
    EXPECT_GT(early, 10000);
}
