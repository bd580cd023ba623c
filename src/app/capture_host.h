// CaptureHost: the show without a screen. Settings come from the options, the device renders
// offscreen at a scale, and the host ticks the timer a whole number of ticks per frame, so the
// float time grows exactly as it does in real time and two runs give the same frames. Frames
// are read back and handed to a frame sink and/or written as PNG files.
//
// Seek: show frames that are not captured run their updates with the device's drawing off;
// the parts keep their state on the processor, and every part paints its whole view before it
// blends anything over it (none builds on the pixels earlier frames left, as the seek test
// shows), so the captured frames are those of a run that draws every frame. With keys, which
// move the show off its schedule, the frames not captured are drawn at the target's own size
// and not read.
#pragma once

#include "app/capture_options.h"
#include "app/frame_clock.h"
#include "app/frame_timings.h"
#include "app/png_frame_writer.h"
#include "app/show_host.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QlnFrameReadback;

// A presented frame as the host sees it.
struct CapturedFrame {
    FramePhase phase = FramePhase::Loading;
    int64_t number = 0;     // loading screen: since the first loading step; show: since time 0
    double showSeconds = 0; // show frames: the host's clock, ticks / 500
};

// Receives the frames the options select.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Right after the frame is presented, its pixels still in the device.
    virtual void OnFrame(const CapturedFrame& frame, const QlnDevice& device) = 0;
    // Once start-up has succeeded, before the show's first frame; false (with the reason) stops
    // the capture.
    virtual bool OnShowStart(std::string& /*error*/) { return true; }
    // True when the sink takes the show frames' pixels through OnPixels.
    virtual bool WantsPixels() const { return false; }
    // The show frame's pixels (width x height x 4 RGBA bytes), in frame order, a few frames
    // after OnFrame; false stops the capture.
    virtual bool OnPixels(const CapturedFrame& /*frame*/, const uint8_t* /*rgba*/) { return true; }
};

class CaptureHost : public ShowHost {
public:
    explicit CaptureHost(const CaptureOptions& options, FrameSink* sink = nullptr);
    ~CaptureHost() override;

    bool ChooseSettings(RunSettings& settings, const char* information) override;
    QlnWindow* MakeWindow(const char*) override { return nullptr; }
    bool InitDevice(QlnDevice& device, QlnWindow* window, const RunSettings& settings) override;
    QlnTimerMode TimerMode() const override { return options_.sound ? QlnTimerMode::Thread : QlnTimerMode::Manual; }
    void HidePointer() override {}
    bool StartFrame() override;
    int NextKey(QlnWindow* window) override;
    void ShowStarted() override;
    void FramePresented(FramePhase phase) override;
    void ShowEnded() override;

    // Waits for the PNG files; false (with the reason) when one could not be written or the
    // capture stopped on a failure.
    bool FinishWriting(std::string& error);
    // The --at times the show ended before (0 when every one was captured).
    size_t AtTimesLeft() const { return options_.at.size() - nextAt_; }
    // The show time the capture reached.
    double LastShowSeconds() const { return clock_.ShowSeconds(); }
    // Show frames captured, and the show seconds of the first and the last one.
    int64_t CapturedShowFrames() const { return capturedShowFrames_; }
    double FirstCapturedSeconds() const { return firstCapturedSeconds_; }
    double LastCapturedSeconds() const { return lastCapturedSeconds_; }
    // The start-up time (to the show's first frame), the part of it spent before the loading
    // screen's fade-out, and the frame times per slot.
    void PrintBench(std::FILE* out) const;

private:
    using Clock = std::chrono::steady_clock;

    bool WantsShowFrame();
    bool ShouldStop();
    // Makes the output directory; false (with failure_ set) when it cannot be made.
    bool OpenOutputDirectory();
    void UseFrameSize(bool captured);
    void Capture(FramePhase phase);
    void ReadShowFrame(const CapturedFrame& frame);
    void TakePixels(int64_t tag, const uint8_t* rgba, int32_t width, int32_t height);
    void EndReadback();
    void Fail(const std::string& reason);

    CaptureOptions options_;
    FrameSink* sink_;
    int frameWidth_, frameHeight_; // the captured frames' size
    bool fastForward_;
    bool seeking_; // frames before a captured one are not drawn at all
    std::unique_ptr<PngFrameWriter> writer_;
    bool outputOpen_ = false;
    std::unique_ptr<QlnFrameReadback> readback_;
    std::vector<CapturedFrame> inFlight_; // by readback tag
    int64_t nextTag_ = 0;
    mutable FrameTimings timings_;
    Clock::time_point created_ = Clock::now();
    Clock::time_point frameStart_;
    double loadingMilliseconds_ = 0;
    double startupMilliseconds_ = 0;
    int frameSlot_ = 0;
    bool frameWanted_ = false;
    FrameClock clock_{options_.fps};
    size_t nextKey_ = 0;
    size_t nextAt_ = 0;
    int64_t capturedShowFrames_ = 0;
    double firstCapturedSeconds_ = 0, lastCapturedSeconds_ = 0;
    std::string failure_;
};
