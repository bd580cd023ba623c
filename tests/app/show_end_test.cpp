// The show's end as computed is the time of the last frame the show itself draws, at any rate,
// and that frame can be asked for; the slots' times hold the frames of their slots.
#include "app/module_table.h"
#include "app/schedule.h"
#include "app/show_end.h"
#include "app/show_fixture.h"
#include "app/show_state.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class LastFrameSink : public FrameSink {
public:
    int frames = 0;
    double last = -1;
    void OnFrame(const CapturedFrame& frame, const QlnDevice&) override
    {
        if (frame.phase != FramePhase::Show)
            return;
        ++frames;
        last = frame.showSeconds;
    }
};

} // namespace

TEST(ShowEnd, IsTheLastFrameTheShowDrawsAndThatFrameCanBeAskedFor)
{
    for (const int fps : {1, 24, 60, 500}) {
        SCOPED_TRACE(fps);
        const double end = ShowEndSeconds(fps);
        EXPECT_GT(end, 222.6);
        EXPECT_LT(end, 224.1);

        CaptureOptions options;
        options.fps = fps;
        options.from = end - 0.05; // a few frames before it at the higher rates
        LastFrameSink run;
        ASSERT_EQ(showtest::RunBuiltShow(options, &run), 0) << "is the show's data built?";
        EXPECT_EQ(run.last, end) << "the show ran on past its computed end, or stopped before it";

        options.from = 0;
        options.at = {end};
        LastFrameSink asked;
        ASSERT_EQ(showtest::RunBuiltShow(options, &asked), 0);
        EXPECT_EQ(asked.frames, 1);
        EXPECT_EQ(asked.last, end);
    }
}

namespace {

class SlotSink : public FrameSink {
public:
    std::vector<int> slots;
    void OnFrame(const CapturedFrame& frame, const QlnDevice&) override
    {
        if (frame.phase == FramePhase::Show)
            slots.push_back(TheShowState().partIndex);
    }
};

} // namespace

// The slot table is where the frame comparison picks its moments: half a second inside either
// end of a slot, the show draws that slot.
TEST(SlotTimes, EachSlotIsShownFromHalfASecondAfterItsStartToHalfASecondBeforeItsEnd)
{
    // Frames fall on steps of 1/fps: at a few frames a second the first frame at or after a
    // moment may already lie past the slot's end.
    for (const int fps : {24, 60}) {
        SCOPED_TRACE(fps);
        CaptureOptions options;
        options.fps = fps;
        std::vector<int> expected;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            ASSERT_LT(SlotStartSeconds(slot) + 0.5, SlotEndSeconds(slot, fps) - 0.5) << slot;
            options.at.insert(options.at.end(), {SlotStartSeconds(slot) + 0.5, SlotEndSeconds(slot, fps) - 0.5});
            expected.insert(expected.end(), {slot, slot});
        }
        EXPECT_EQ(SlotEndSeconds(kLastSlot, fps), ShowEndSeconds(fps));
        SlotSink sink;
        ASSERT_EQ(showtest::RunCapture(options, &sink), 0);
        EXPECT_EQ(sink.slots, expected);
    }
}
