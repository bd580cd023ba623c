// The show through the capture host: loading screen, schedule, flash, keys and the end.
#include "app/show_fixture.h"

#include "app/app_singletons.h"
#include "app/schedule.h"
#include "app/show_keys.h"
#include "app/show_state.h"
#include "platform/timer.h"
#include "render/device.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace showtest;

namespace {

struct FrameRecord {
    FramePhase phase;
    int64_t number;
    double seconds;
    int partIndex;
    bool flashActive;
    float flashAlpha;
    float timerNow;
};

// Records every frame it is given; probes pixels of the frames a test asks for.
class RecordingSink : public FrameSink {
public:
    std::vector<FrameRecord> frames;
    std::vector<Rgb> probes; // one per show frame; black outside the probed seconds
    int probeX = 320, probeY = 240;
    bool probeEveryShowFrame = false;
    double probeFrom = 0, probeTo = 1e9;

    void OnFrame(const CapturedFrame& frame, const QlnDevice& device) override
    {
        const ShowState& state = TheShowState();
        frames.push_back({frame.phase, frame.number, frame.showSeconds, state.partIndex, state.flashActive,
                          state.flashAlpha, TheApp().timer->Now()});
        if (probeEveryShowFrame && frame.phase == FramePhase::Show) {
            const bool probed = frame.showSeconds >= probeFrom && frame.showSeconds <= probeTo;
            probes.push_back(probed ? PixelAt(device, probeX, probeY) : Rgb{0, 0, 0});
        }
    }

    std::vector<FrameRecord> Show() const
    {
        std::vector<FrameRecord> show;
        for (const FrameRecord& f : frames)
            if (f.phase == FramePhase::Show)
                show.push_back(f);
        return show;
    }
};

// Ticks of 0.1 in float arithmetic until the time reaches units: when the event comes due.
int64_t TicksToReach(float units)
{
    float time = 0;
    int64_t ticks = 0;
    while (time < units) {
        time += 0.1f;
        ++ticks;
    }
    return ticks;
}

bool Near(int value, int expected, int tolerance = 6) { return std::abs(value - expected) <= tolerance; }

} // namespace

TEST(ShowLoop, LoadingBarGrowsOneStepPerModuleThenFadesOutOver200Units)
{
    // Rows 244..247 along the bar, after each loading step; the picture's centre during the fade.
    class LoadingSink : public FrameSink {
    public:
        std::vector<std::vector<Rgb>> bars;
        std::vector<Rgb> fadeCentres;
        void OnFrame(const CapturedFrame& frame, const QlnDevice& device) override
        {
            if (frame.phase == FramePhase::Loading) {
                const FramePixels pixels(device);
                std::vector<Rgb> rows;
                for (int y = 244; y < 248; ++y)
                    for (int x = 205; x < 435; ++x)
                        rows.push_back(pixels.At(x, y));
                bars.push_back(rows);
            } else if (frame.phase == FramePhase::Fade) {
                fadeCentres.push_back(PixelAt(device, 320, 300));
            }
        }
    } sink;
    CaptureOptions options;
    options.fps = 50; // ten ticks, one unit, per frame
    options.loading = true;
    options.to = 0;
    ASSERT_EQ(RunCapture(options, &sink), 0);

    ASSERT_EQ(sink.bars.size(), 16u);
    auto isBar = [](const Rgb& p) { return Near(p.r, 240) && Near(p.g, 209) && Near(p.b, 0); };
    for (int step = 0; step < 16; ++step) {
        // The bar is one row high, from x 213 to 213 + 13.625 step, over the picture's grey.
        const float right = 213 + step * 13.625f;
        int barPixels = 0, barRows = 0;
        for (int row = 0; row < 4; ++row) {
            int inRow = 0;
            for (int x = 205; x < 435; ++x) {
                const Rgb& p = sink.bars[step][row * 230 + x - 205];
                if (isBar(p)) {
                    ++inRow;
                    EXPECT_TRUE(x >= 213 && x <= right) << "step " << step << " x " << x;
                } else {
                    EXPECT_TRUE(Near(p.r, kLoadingGrey) && Near(p.b, kLoadingGrey)) << "step " << step << " x " << x;
                }
            }
            barPixels += inRow;
            barRows += inRow > 0 ? 1 : 0;
        }
        EXPECT_LE(barRows, 1) << "step " << step;
        EXPECT_NEAR(barPixels, right - 213, 1.0) << "step " << step;
    }
    // At one unit per frame, f grows by 0.005 a frame: 200 frames take it to 1.
    EXPECT_GE(sink.fadeCentres.size(), 199u);
    EXPECT_LE(sink.fadeCentres.size(), 202u);
    EXPECT_TRUE(Near(sink.fadeCentres.front().r, kLoadingGrey));
    EXPECT_TRUE(Near(sink.fadeCentres[sink.fadeCentres.size() / 2].r, kLoadingGrey / 2, 8));
    EXPECT_LE(sink.fadeCentres.back().r, 3);
}

TEST(ShowLoop, EventsMoveThePartOnWhenTheFloatTimeReachesThemAndTheLogoEndsTheShow)
{
    RecordingSink sink;
    CaptureOptions options;
    options.fps = 25; // 20 ticks a frame
    ASSERT_EQ(RunCapture(options, &sink), 0);
    const std::vector<FrameRecord> show = sink.Show();
    ASSERT_FALSE(show.empty());

    // Frame m is drawn after 20 m ticks; an event due at tick T switches the part from the first
    // frame drawn after the update that saw it.
    int64_t due[kScheduleEventCount];
    int framesOffNominal = 0;
    for (int k = 0; k < kScheduleEventCount; ++k) {
        due[k] = TicksToReach(kScheduleTimes[k]);
        const int64_t nominal = static_cast<int64_t>(kScheduleTimes[k]) * 10;
        framesOffNominal += (due[k] + 19) / 20 != (nominal + 19) / 20 ? 1 : 0;
    }
    // The float accumulation runs ahead of the nominal seconds and then falls behind them: most
    // events come due in another frame than their nominal time gives.
    EXPECT_GE(framesOffNominal, 8);
    for (const FrameRecord& frame : show) {
        int expected = 0;
        for (int64_t ticks : due)
            expected += ticks <= frame.number * 20 ? 1 : 0;
        ASSERT_EQ(frame.partIndex, expected) << "frame " << frame.number;
    }

    // Slot 13 runs until the logo's fade reaches 1 (about 333 units), then the show ends.
    int logoFrames = 0;
    for (const FrameRecord& frame : show)
        logoFrames += frame.partIndex == 13 ? 1 : 0;
    EXPECT_GE(logoFrames, 333 / 2);
    EXPECT_LE(logoFrames, 338 / 2 + 1);
    EXPECT_EQ(show.back().partIndex, 13);
    for (int slot = 0; slot < 13; ++slot)
        EXPECT_GT(Counts().renders[slot], 0) << slot;
}

TEST(ShowLoop, AFlashStartsWithTheEventsFrameAndFadesOutOver100Units)
{
    RecordingSink sink;
    sink.probeEveryShowFrame = true;
    sink.probeFrom = 33; // the first event comes at 33.5 s
    CaptureOptions options;
    options.fps = 50;
    options.to = 37;
    ASSERT_EQ(RunCapture(options, &sink), 0);
    const std::vector<FrameRecord> show = sink.Show();
    size_t first = 0;
    while (first < show.size() && show[first].partIndex == 0)
        ++first;
    ASSERT_LT(first + 110, show.size());

    EXPECT_TRUE(Near(sink.probes[first - 1].r, StubGrey(0), 3));
    EXPECT_GE(sink.probes[first].r, 250); // slot 1's clear plus the full flash
    // Additive blending takes the source times its own colour: brightness 0.5 adds 0.25.
    EXPECT_TRUE(Near(sink.probes[first + 50].r, StubGrey(1) + 64, 6)) << sink.probes[first + 50].r;
    EXPECT_TRUE(show[first + 99].flashActive || show[first + 100].flashActive);
    EXPECT_FALSE(show[first + 102].flashActive);
    EXPECT_TRUE(Near(sink.probes[first + 105].r, StubGrey(1), 3));
}

TEST(ShowLoop, KeyFRestartsTheFlashAndEscEndsTheShow)
{
    RecordingSink sink;
    sink.probeEveryShowFrame = true;
    CaptureOptions options;
    options.fps = 50;
    options.keys = {{2.0, kKeyF}, {2.5, kKeyF}, {4.0, kKeyEscape}};
    ASSERT_EQ(RunCapture(options, &sink), 0);
    const std::vector<FrameRecord> show = sink.Show();
    ASSERT_FALSE(show.empty());
    EXPECT_LT(show.back().seconds, 4.0);
    EXPECT_GE(show.back().seconds, 3.97);
    for (size_t i = 0; i < show.size(); ++i) {
        const bool flashStarts = show[i].number == 100 || show[i].number == 125;
        if (flashStarts) {
            EXPECT_GE(sink.probes[i].r, 250) << show[i].number;
        }
        if (show[i].number < 100) {
            EXPECT_FALSE(show[i].flashActive);
        }
    }
    // The second F put the flash back to full brightness.
    // Frame 124 draws the first flash at 0.76, which adds 0.76 squared.
    EXPECT_TRUE(Near(sink.probes[124].r, StubGrey(0) + 147, 6)) << sink.probes[124].r;
}

TEST(ShowLoop, KeyNSkipsPartsAndPastTheLastSlotNothingDrawsButFramesGoOn)
{
    RecordingSink sink;
    CaptureOptions options;
    options.fps = 50;
    for (int i = 0; i < 14; ++i)
        options.keys.push_back({1.0, kKeyN});
    options.keys.push_back({3.0, kKeyEscape});
    ASSERT_EQ(RunCapture(options, &sink), 0);
    const std::vector<FrameRecord> show = sink.Show();
    // One key a frame: frames 50..63 show slots 1..14.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(show[50 + i].partIndex, i + 1);
    EXPECT_EQ(show.back().partIndex, 14);
    EXPECT_GT(show.size(), 140u); // presenting went on at slot 14 until Esc
    for (int slot = 1; slot < 13; ++slot) {
        EXPECT_EQ(Counts().renders[slot], 1) << slot;
    }
    EXPECT_EQ(Counts().renders[0], 50);
}

TEST(ShowLoop, KeyRRestartsAtSlotZeroWithTheTimerAtZeroAndEveryEventReArmed)
{
    RecordingSink sink;
    CaptureOptions options;
    options.fps = 10;
    options.keys = {{40.0, kKeyR}};
    options.to = 80;
    ASSERT_EQ(RunCapture(options, &sink), 0);
    const std::vector<FrameRecord> show = sink.Show();
    const FrameRecord& restart = show[400];
    EXPECT_DOUBLE_EQ(restart.seconds, 40.0);
    EXPECT_EQ(show[399].partIndex, 1);
    EXPECT_EQ(restart.partIndex, 0);
    EXPECT_EQ(restart.timerNow, 0.0f);
    EXPECT_FALSE(restart.flashActive);
    for (int slot : {0, 1, 5, 12})
        EXPECT_EQ(Counts().resets[slot], 2) << slot;

    // Event 1 fires again 1675 units after the restart.
    const int64_t due = TicksToReach(1675);
    for (size_t i = 401; i < show.size(); ++i) {
        const int64_t ticksSinceRestart = (show[i].number - 400) * 50;
        EXPECT_EQ(show[i].partIndex, ticksSinceRestart >= due ? 1 : 0) << show[i].number;
    }
}

TEST(CaptureHost, EveryFrameHandedOverReachesItsPixelsWhateverEndsTheShow)
{
    class PixelSink : public FrameSink {
    public:
        std::vector<int64_t> framed, pixels;
        bool WantsPixels() const override { return true; }
        void OnFrame(const CapturedFrame& frame, const QlnDevice&) override
        {
            if (frame.phase == FramePhase::Show)
                framed.push_back(frame.number);
        }
        bool OnPixels(const CapturedFrame& frame, const uint8_t*) override
        {
            pixels.push_back(frame.number);
            return true;
        }
    };
    struct Case {
        const char* end;
        double from, to;
        std::vector<CaptureKeyPress> keys;
    };
    const std::vector<Case> cases = {
        {"--to", 1.0, 2.0, {}},
        {"Esc", 1.0, -1, {{2.0, kKeyEscape}}},
        {"the last part's end", 215.0, -1, {}},
    };
    for (const Case& c : cases) {
        PixelSink sink;
        CaptureOptions options;
        options.fps = 10;
        options.from = c.from;
        options.to = c.to;
        options.keys = c.keys;
        ASSERT_EQ(RunCapture(options, &sink), 0) << c.end;
        EXPECT_GE(sink.framed.size(), 10u) << c.end;
        EXPECT_EQ(sink.pixels, sink.framed) << c.end;
    }
}

TEST(CaptureHost, HandsOverTheFramesTheOptionsSelect)
{
    struct Case {
        double from, to;
        std::vector<double> at;
        bool loading;
        std::vector<int64_t> expectedShowFrames; // at 10 frames per second, from <= t < to
    };
    const std::vector<Case> cases = {
        {1.0, 1.5, {}, false, {10, 11, 12, 13, 14}},
        {0.0, 2.0, {0.25, 1.0, 1.01}, false, {3, 10, 11}},
        {0.0, 0.2, {}, true, {0, 1}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        CaptureOptions options;
        options.fps = 10;
        options.from = c.from;
        options.to = c.to;
        options.at = c.at;
        options.loading = c.loading;
        ASSERT_EQ(RunCapture(options, &sink), 0);
        std::vector<int64_t> shown;
        int loading = 0;
        for (const FrameRecord& frame : sink.frames) {
            if (frame.phase == FramePhase::Show)
                shown.push_back(frame.number);
            else
                ++loading;
        }
        EXPECT_EQ(shown, c.expectedShowFrames) << c.from << " " << c.to;
        // Sixteen loading steps, then 200 units of fade at five units a frame.
        EXPECT_EQ(loading, c.loading ? 16 + 40 : 0);
    }
}
