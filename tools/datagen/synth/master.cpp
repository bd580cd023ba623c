#include "master.h"

#include "det_math.h"
#include "filter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace datagen {
namespace {

// Loudness target: the RMS of the loudest second, in full-scale units (about -13 dBFS).
constexpr double kTargetLoudRms = 0.22;
constexpr double kLookAheadSeconds = 0.004;
constexpr double kReleaseSeconds = 0.15;

double LoudestSecondRms(const std::vector<double>& left, const std::vector<double>& right)
{
    const size_t window = kSampleRate;
    double best = 0.0;
    for (size_t start = 0; start + window <= left.size(); start += window / 2) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i)
            sum += left[i] * left[i] + right[i] * right[i];
        best = std::max(best, std::sqrt(sum / (2.0 * window)));
    }
    return best;
}

// The gain each sample may have so that no sample within the next `length` exceeds the ceiling,
// by a monotonic queue over the per-sample needs.
std::vector<double> ForwardMinimumGain(const std::vector<double>& left, const std::vector<double>& right,
                                       double ceiling, size_t length)
{
    const size_t n = left.size();
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i) {
        const double level = std::max(std::fabs(left[i]), std::fabs(right[i]));
        need[i] = level > ceiling ? ceiling / level : 1.0;
    }
    std::vector<double> minimum(n);
    std::deque<size_t> window;
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        while (next < n && next <= i + length) {
            while (!window.empty() && need[window.back()] >= need[next])
                window.pop_back();
            window.push_back(next++);
        }
        while (window.front() < i)
            window.pop_front();
        minimum[i] = need[window.front()];
    }
    return minimum;
}

// Mean of the last `length` + 1 values: a smooth attack that still reaches every minimum in time,
// because each sample's minimum covers the `length` samples before it.
std::vector<double> TrailingMean(const std::vector<double>& values, size_t length)
{
    std::vector<double> mean(values.size());
    double sum = 0.0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i > length)
            sum -= values[i - length - 1];
        const size_t count = std::min(i, length) + 1;
        // Before the window fills, pad with the first value: it covers the first peaks too.
        mean[i] = (sum + static_cast<double>(length + 1 - count) * values[0]) / (length + 1);
    }
    return mean;
}

int16_t ToPcm(double v)
{
    const double scaled = std::floor(Clamp(v, -1.0, 1.0) * 32767.0 + 0.5);
    return static_cast<int16_t>(scaled);
}

} // namespace

std::vector<int16_t> Master(const StereoBuffer& mix, double ceiling, double fadeStart, double fadeEnd)
{
    const size_t n = mix.Frames();
    std::vector<double> left(n);
    std::vector<double> right(n);
    OnePole dcLeft;
    OnePole dcRight;
    dcLeft.Set(10.0);
    dcRight.Set(10.0);
    for (size_t i = 0; i < n; ++i) {
        left[i] = mix.left[i] - dcLeft.Process(mix.left[i]);
        right[i] = mix.right[i] - dcRight.Process(mix.right[i]);
    }
    const double loud = LoudestSecondRms(left, right);
    const double gain = loud > 0.0 ? kTargetLoudRms / loud : 1.0;
    for (size_t i = 0; i < n; ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
    // The limiter's gain ramps down over the look-ahead to what the coming peak needs, and
    // recovers slowly; it never rises above the ramp, so every peak stays under the ceiling.
    const size_t lookAhead = SecondsToSamples(kLookAheadSeconds);
    const std::vector<double> ramp = TrailingMean(ForwardMinimumGain(left, right, ceiling, lookAhead), lookAhead);
    const double release = 1.0 - Exp(-1.0 / (kReleaseSeconds * kSampleRate));
    double limiterGain = 1.0;
    std::vector<int16_t> pcm(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const double needed = ramp[i];
        limiterGain = needed < limiterGain ? needed : limiterGain + (needed - limiterGain) * release;
        const double t = static_cast<double>(i) / kSampleRate;
        const double fade = 1.0 - SmoothStep(fadeStart, fadeEnd, t);
        const double g = limiterGain * fade;
        pcm[2 * i] = ToPcm(left[i] * g);
        pcm[2 * i + 1] = ToPcm(right[i] * g);
    }
    return pcm;
}

} // namespace datagen
