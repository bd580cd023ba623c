// Show time for the runs that step it by whole frames at a fixed rate: the capture program and
// the web page's test mode.
#pragma once

#include <cstdint>

// Counts the loading screen's frames and the show's apart, and the show's timer ticks from its
// first frame.
class FrameClock {
public:
    static constexpr int kTicksPerSecond = 500; // the show timer's 2 ms tick

    explicit FrameClock(int fps) : fps_(fps) {}

    // Back to the loading screen's first frame.
    void Restart() { *this = FrameClock(fps_); }
    // The show's first frame is next: its frames and ticks count from zero.
    void StartShow()
    {
        inShow_ = true;
        showFrames_ = showTicks_ = 0;
    }
    // Counts the frame just presented and returns the ticks it stands for: whole numbers that
    // add up to exactly kTicksPerSecond per second.
    int64_t Advance()
    {
        int64_t& frames = inShow_ ? showFrames_ : loadingFrames_;
        const int64_t ticks = (frames + 1) * kTicksPerSecond / fps_ - frames * kTicksPerSecond / fps_;
        ++frames;
        if (inShow_)
            showTicks_ += ticks;
        return ticks;
    }
    // Show time from the timer itself, when its own thread runs it in real time.
    void SetShowTicks(int64_t ticks) { showTicks_ = ticks; }

    bool InShow() const { return inShow_; }
    int64_t LoadingFrames() const { return loadingFrames_; }
    int64_t ShowFrames() const { return showFrames_; }
    double ShowSeconds() const { return static_cast<double>(showTicks_) / kTicksPerSecond; }

private:
    int fps_;
    bool inShow_ = false;
    int64_t loadingFrames_ = 0;
    int64_t showFrames_ = 0;
    int64_t showTicks_ = 0;
};
