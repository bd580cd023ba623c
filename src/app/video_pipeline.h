// VideoPipeline: rendered frames fitted into the video's frame on worker threads and written to
// the encoder in their order by a thread of its own, so the render thread only copies them in.
// Buffers are made once; nothing is allocated per frame.
#pragma once

#include "app/frame_fit.h"
#include "app/video_encoder.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class VideoPipeline {
public:
    // Frames of sourceWidth x sourceHeight RGBA pixels, fitted as `fit` says by `fitters` threads,
    // go to the started encoder.
    VideoPipeline(const FrameFit& fit, int sourceWidth, int sourceHeight, VideoEncoder& encoder, int fitters);
    // Writes what was submitted (Finish).
    ~VideoPipeline();
    VideoPipeline(const VideoPipeline&) = delete;
    VideoPipeline& operator=(const VideoPipeline&) = delete;

    // Copies the frame in and queues it, waiting while every buffer is busy. False once the
    // encoder has stopped taking frames (the frame is dropped).
    bool Submit(const uint8_t* rgba);
    // Waits until every submitted frame has been written; false when one was not taken.
    bool Finish();
    bool Failed() const;

private:
    enum class SlotState { Free, Filled, Fitting, Fitted };
    struct Slot {
        std::vector<uint8_t> source;
        std::unique_ptr<FrameFitter> fitter;
        const uint8_t* output = nullptr;
        SlotState state = SlotState::Free;
    };

    void Fit();
    void Write();
    Slot* NextFilled();

    VideoEncoder& encoder_;
    std::vector<Slot> slots_;
    int64_t submitted_ = 0, written_ = 0;
    bool failed_ = false;
    bool stopping_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
};
