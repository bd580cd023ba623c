// WebHost: the show in a web page. Settings come from the page's start screen, the device draws
// into the page's canvas, and the host ticks the show timer from the page's clock: 500 ticks a
// second, caught up after a late frame as the desktop's timer thread does. After every present
// it gives the browser the thread until the next frame.
//
// In the page's deterministic mode it runs as kelvara-capture does instead: offscreen at scale 1,
// a whole number of ticks per frame at the options' rate, the selected frames handed to the page;
// the frames before a selected one run undrawn, as the capture's seek does.
//
// Seeking in real time (the address's t, the page's timeline) goes the same way: from the show's
// start (key R's restart when the show is under way), frames at the run's rate undrawn until the
// moment asked for, which is drawn and from which the page's clock and the music go on. The
// restart begins the shared random sequence where the show's start began it; what a part's own
// reset leaves (the blob's turn) stays as key R leaves it.
#pragma once

#include "app/frame_clock.h"
#include "app/frame_timings.h"
#include "app/show_host.h"
#include "app/web/web_page.h"

#include <cstdint>
#include <string>
#include <vector>

class WebHost : public ShowHost {
public:
    explicit WebHost(const WebRunOptions& options);

    bool ChooseSettings(RunSettings& settings, const char* information) override;
    QlnWindow* MakeWindow(const char* title) override;
    bool InitDevice(QlnDevice& device, QlnWindow* window, const RunSettings& settings) override;
    // The host ticks the timer in both modes; in real time from the page's clock.
    QlnTimerMode TimerMode() const override { return QlnTimerMode::Manual; }
    void HidePointer() override {}
    bool StartFrame() override;
    int NextKey(QlnWindow* window) override;
    void ShowStarted() override;
    void FramePresented(FramePhase phase) override;
    void ShowEnded() override {}

    // The frame-time report of a deterministic run with bench set ("" otherwise).
    std::string BenchReport();

private:
    bool WantsFrame(FramePhase phase);
    void HandFrame(FramePhase phase);
    void TickByFrames(FrameClock& clock);
    void StartSeek(double seconds, bool restart);
    void StartSeekFrame();
    void ArriveAt(double showSeconds);
    void TickFromClock(FramePhase phase);

    WebRunOptions options_;
    FrameTimings timings_;
    std::vector<uint8_t> frame_; // read-back target
    FrameClock clock_{options_.fps};
    size_t nextAt_ = 0;
    bool showFrameSelected_ = false; // the show frame being drawn is one to hand over
    double frameStart_ = 0;
    int frameSlot_ = 0;
    // Real time: the timer being ticked, the page clock when it started, ticks given so far.
    const void* tickedTimer_ = nullptr;
    double clockStart_ = 0;
    int64_t ticksGiven_ = 0;
    // A seek: the moment it runs to (< 0: none), its frames' clock, and whether its first frame
    // restarts the show; the frame being run is one of its undrawn ones.
    double seekTo_ = -1;
    FrameClock seekClock_{options_.fps};
    bool restartForSeek_ = false;
    bool seekFrame_ = false;
    double lastYield_ = 0;           // page clock when a seek last gave the browser its turn
    bool musicHeld_ = false;         // until the first frame at or after the address's t
    uint32_t randomAtShowStart_ = 0; // the shared random sequence's state before the show's start
};
