// QlnAudioRingBuffer: a fixed ring of 16-bit samples between one producer thread (the decoder)
// and one consumer thread (the audio callback). Neither side ever waits on the other.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class QlnAudioRingBuffer {
public:
    // Room for at least minimumSamples; the capacity is rounded up to a power of two.
    explicit QlnAudioRingBuffer(size_t minimumSamples);

    // Producer: copies up to count samples in; returns how many fitted.
    size_t Write(const int16_t* samples, size_t count);
    // Consumer: copies up to count samples out; returns how many there were.
    size_t Read(int16_t* out, size_t count);

    size_t Available() const; // samples ready for Read
    size_t Space() const;     // samples Write would take
    size_t Capacity() const { return capacity_; }

private:
    std::unique_ptr<int16_t[]> samples_;
    size_t capacity_;
    // Running totals; their difference is the fill. Each is written by one side only.
    std::atomic<size_t> written_{0};
    std::atomic<size_t> read_{0};
};
