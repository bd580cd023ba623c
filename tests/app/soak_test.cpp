// A long run of the built show in one process: twenty restarts with R, each from a different
// slot and over several parts, with N and F pressed at moments drawn from a fixed seed. After
// the first pass (which meets every slot once, so the driver has made what it keeps) the
// process's heap stays put and no frame, restart or key allocates.
#include "app/allocation_counter.h"
#include "app/heap_in_use.h"
#include "app/module_table.h"
#include "app/show_fixture.h"
#include "app/show_keys.h"
#include "app/show_state.h"
#include "support/environment_value.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

constexpr int kFramesPerSecond = 10;
constexpr int kRestarts = 20;
constexpr double kFirstSlotSeconds = 1.2;                    // the first pass: N at this step through all fourteen
constexpr double kFirstPassSeconds = 14 * kFirstSlotSeconds; // slots, as long as a cycle stays in one
constexpr double kCycleSeconds = 3.0;                        // R, N to the starting slot, then three more parts
constexpr int kPartsPerCycle = 3;
constexpr long kAllowedGrowthKiB = 256;
constexpr uint32_t kSeed = 20261218;

double CycleStart(int cycle) { return kFirstPassSeconds + (cycle - 1) * kCycleSeconds; }
double SoakEnd() { return CycleStart(kRestarts + 1); }

CaptureOptions SoakKeys()
{
    CaptureOptions options;
    options.fps = kFramesPerSecond;
    // The first pass flashes in every slot too: the driver makes its own variant of the flash's
    // drawing for each slot's state, and does so the first time it meets it.
    for (int slot = 0; slot <= 13; ++slot) {
        if (slot > 0)
            options.keys.push_back({slot * kFirstSlotSeconds, kKeyN});
        options.keys.push_back({slot * kFirstSlotSeconds + 0.5, kKeyF});
    }
    std::mt19937 random(kSeed);
    auto uniform = [&random](double low, double high) { return low + (high - low) * (random() / 4294967296.0); };
    for (int cycle = 1; cycle <= kRestarts; ++cycle) {
        const double start = CycleStart(cycle);
        options.keys.push_back({start, kKeyR});
        // Keys due together are taken one per frame, so the walk to the first slot is quick.
        const int firstSlot = static_cast<int>(random() % (13 - kPartsPerCycle + 1));
        for (int n = 0; n < firstSlot; ++n)
            options.keys.push_back({start + 0.1, kKeyN});
        for (int part = 1; part <= kPartsPerCycle; ++part)
            options.keys.push_back({start + 1.2 + (part - 1) * 0.6 + uniform(0, 0.3), kKeyN});
        for (int flash = 0; flash < 2; ++flash)
            options.keys.push_back({uniform(start + 0.1, start + kCycleSeconds - 0.1), kKeyF});
    }
    std::stable_sort(options.keys.begin(), options.keys.end(),
                     [](const CaptureKeyPress& a, const CaptureKeyPress& b) { return a.second < b.second; });
    options.to = SoakEnd();
    return options;
}

long HeapKiB() { return static_cast<long>(showtest::HeapInUseBytes() / 1024); }

// The memory of a pass is its least over the pass's frames: the libraries under the show hold
// a few large blocks only now and then, which a single reading would catch or miss by chance;
// a leak raises the least as well.
struct PassMemory {
    long residentKiB = -1, heapKiB = -1;

    void Take(long resident, long heap)
    {
        residentKiB = Least(residentKiB, resident);
        heapKiB = Least(heapKiB, heap);
    }
    static long Least(long so_far, long now) { return so_far < 0 ? now : std::min(so_far, now); }
};

class SoakSink : public FrameSink {
public:
    PassMemory firstPass, lastPass;                // the first and the last restart's pass
    bool slotsAfterFirstPass[kSlotCount + 1] = {}; // an array: the sink must not allocate

    void OnFrame(const CapturedFrame& frame, const QlnDevice&) override
    {
        if (frame.phase != FramePhase::Show || frame.showSeconds < kFirstPassSeconds || done_)
            return;
        if (!showtest::Counting()) {
            showtest::ResetAllocations();
            showtest::CountAllocations(true);
        }
        slotsAfterFirstPass[std::clamp(TheShowState().partIndex, 0, kSlotCount)] = true;
        const int cycle = 1 + static_cast<int>((frame.showSeconds - kFirstPassSeconds) / kCycleSeconds);
        if (cycle == 1)
            firstPass.Take(showtest::ResidentKiB(), HeapKiB());
        else if (cycle == kRestarts)
            lastPass.Take(showtest::ResidentKiB(), HeapKiB());
        if (frame.showSeconds >= SoakEnd() - 0.05) {
            showtest::CountAllocations(false);
            done_ = true;
        }
    }

private:
    bool done_ = false;
};

} // namespace

TEST(Soak, TwentyRestartsKeepMemoryAndAllocateNothing)
{
    // llvmpipe's rasterizer threads take scene buffers from a pool that fills as far as the
    // threads fall behind, by tens of megabytes over a run and differently each time; drawn on
    // the calling thread it keeps one scene, and what is left to change is the show's own.
    testsupport::SetEnvironmentValue("LP_NUM_THREADS", "0");
    SoakSink sink;
    const int code = showtest::RunBuiltShow(SoakKeys(), &sink);
    showtest::CountAllocations(false);
    if (code == -1)
        GTEST_SKIP() << "no built show (KELVARA_SHOW_DIR)";
    ASSERT_EQ(code, 0);
    ASSERT_GT(sink.firstPass.heapKiB, 0);
    ASSERT_GT(sink.lastPass.heapKiB, 0) << "the show ended before the last restart's pass";
    EXPECT_EQ(showtest::CountedAllocations(), 0);
    EXPECT_GE(std::count(std::begin(sink.slotsAfterFirstPass), std::end(sink.slotsAfterFirstPass), true), 12);
    std::printf("heap in use: %ld KiB in the first restart's pass, %ld KiB in the last\n", sink.firstPass.heapKiB,
                sink.lastPass.heapKiB);
    std::printf("resident set: %ld KiB in the first restart's pass, %ld KiB in the last\n", sink.firstPass.residentKiB,
                sink.lastPass.residentKiB);
    // The heap counts every block any library holds. The resident set is only shown: it also
    // holds what the C library's allocator keeps of freed blocks, and where the driver puts the
    // 4 MiB store of the vertex stream, renewed each time the stream fills, depends on how the
    // threads' blocks interleave: it moved by 1 to 5 MiB in some runs with the heap unchanged.
    EXPECT_LE(sink.lastPass.heapKiB - sink.firstPass.heapKiB, kAllowedGrowthKiB);
}
