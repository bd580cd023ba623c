#include "app/frame_timings.h"

#include <algorithm>
#include <string>

#include "render/frame_stats.h"

FrameTimings::FrameTimings(int framesPerSlot)
{
    for (std::vector<double>& times : times_)
        times.reserve(framesPerSlot);
}

void FrameTimings::Record(int slot, double milliseconds)
{
    times_[std::clamp(slot, 0, kBuckets - 1)].push_back(milliseconds);
}

void FrameTimings::RecordStats(int slot, const QlnFrameStats& stats)
{
    DrawTotals& totals = draws_[std::clamp(slot, 0, kBuckets - 1)];
    ++totals.frames;
    totals.deviceDraws += stats.drawCalls;
    totals.glDraws += stats.glDraws;
    totals.shaderCompiles += stats.shaderCompiles;
}

void FrameTimings::Print(std::FILE* out)
{
    std::fprintf(out, "slot  frames   min ms  median ms   max ms  draws/frame  gl draws/frame  shader builds\n");
    for (int slot = 0; slot < kBuckets; ++slot) {
        std::vector<double>& times = times_[slot];
        if (times.empty())
            continue;
        std::sort(times.begin(), times.end());
        const DrawTotals& draws = draws_[slot];
        const double frames = static_cast<double>(std::max<int64_t>(draws.frames, 1));
        std::fprintf(out, "%-4s %7zu %8.2f %10.2f %8.2f %12.0f %15.0f %14lld\n",
                     slot < kBuckets - 1 ? std::to_string(slot).c_str() : "14+", times.size(), times.front(),
                     times[times.size() / 2], times.back(), static_cast<double>(draws.deviceDraws) / frames,
                     static_cast<double>(draws.glDraws) / frames, static_cast<long long>(draws.shaderCompiles));
    }
}
