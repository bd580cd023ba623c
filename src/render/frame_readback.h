// QlnFrameReadback: reads frames back through a ring of OpenGL pixel pack buffers, so that the
// copy runs while the next frames are drawn. A frame started now is taken a few frames later,
// when it is most likely ready, or at Drain.
#pragma once

#include <cstdint>

class QlnDevice;

class QlnFrameReadback {
public:
    static constexpr int kMaxInFlight = 4;

    // Up to inFlight (1..kMaxInFlight) frames read at once; needs the device's context current.
    explicit QlnFrameReadback(int inFlight);
    // Deletes the buffers; the device's context must still be current.
    ~QlnFrameReadback();
    QlnFrameReadback(const QlnFrameReadback&) = delete;
    QlnFrameReadback& operator=(const QlnFrameReadback&) = delete;

    // Receives a finished frame: width x height x 4 RGBA bytes, top row first, valid during the
    // call only, or null when it could not be read; tag is what Start was given.
    using Receiver = void (*)(void* context, int64_t tag, const uint8_t* rgba, int32_t width, int32_t height);

    // Starts reading the device's current frame. When all buffers are in use, the oldest frame is
    // handed to receive first. False when the read could not be started.
    bool Start(const QlnDevice& device, int64_t tag, Receiver receive, void* context);
    // Hands every started frame to receive, oldest first.
    void Drain(Receiver receive, void* context);
    int InFlight() const { return count_; }

private:
    struct Slot {
        uint32_t buffer = 0;
        void* fence = nullptr;
        int64_t bytes = 0; // the buffer's size
        int32_t width = 0, height = 0;
        int64_t tag = 0;
    };

    void TakeOldest(Receiver receive, void* context);

    Slot slots_[kMaxInFlight];
    int capacity_;
    int first_ = 0, count_ = 0;
};
