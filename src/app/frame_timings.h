// FrameTimings: the frame times of a run, per show slot, for the capture host's bench report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

struct QlnFrameStats;

class FrameTimings {
public:
    // Room for this many frames per slot before recording has to grow.
    explicit FrameTimings(int framesPerSlot);

    // Slots past the last one (reached with key N) are counted together.
    void Record(int slot, double milliseconds);
    // Adds a presented frame's draw counts to the slot's totals.
    void RecordStats(int slot, const QlnFrameStats& stats);
    // One line per slot that has frames: count, minimum, median, maximum, then the mean draws
    // per frame (asked of the device, sent to OpenGL) and the shader programs built in the slot.
    void Print(std::FILE* out);

private:
    static constexpr int kBuckets = 15;
    struct DrawTotals {
        int64_t frames = 0, deviceDraws = 0, glDraws = 0, shaderCompiles = 0;
    };
    std::vector<double> times_[kBuckets];
    DrawTotals draws_[kBuckets];
};
