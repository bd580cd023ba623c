// ProgressLine: one line on standard error, redrawn in place, while a capture runs: frames done,
// show time, frames per second and the estimated time left. Written only to a terminal, so
// logs and pipes get nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

// The line for `frames` frames done at show second showSeconds, elapsedSeconds after the first
// frame (at show second startSeconds) of a capture that ends about endSeconds. Written into
// text; the time left is "?" while there is nothing to estimate it from.
void FormatProgress(char* text, size_t size, int64_t frames, double showSeconds, double startSeconds, double endSeconds,
                    double elapsedSeconds);

class ProgressLine {
public:
    // Silent unless out is a terminal.
    ProgressLine(std::FILE* out, double endSeconds);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // After each frame; redraws at most a few times a second.
    void Update(int64_t frames, double showSeconds);
    // Draws the last state and ends the line.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;
    void Draw();

    std::FILE* out_;
    bool enabled_;
    double endSeconds_;
    double startSeconds_ = 0;
    int64_t frames_ = 0;
    double showSeconds_ = 0;
    Clock::time_point started_{};
    Clock::time_point drawn_{};
    char text_[160] = {};
};
