#include "platform/audio_ring_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

size_t PowerOfTwoAtLeast(size_t n)
{
    size_t value = 1;
    while (value < n)
        value <<= 1;
    return value;
}

} // namespace

QlnAudioRingBuffer::QlnAudioRingBuffer(size_t minimumSamples)
    : capacity_(PowerOfTwoAtLeast(std::max<size_t>(minimumSamples, 1)))
{
    samples_ = std::make_unique<int16_t[]>(capacity_);
}

size_t QlnAudioRingBuffer::Write(const int16_t* samples, size_t count)
{
    const size_t written = written_.load(std::memory_order_relaxed);
    const size_t read = read_.load(std::memory_order_acquire);
    count = std::min(count, capacity_ - (written - read));
    const size_t start = written & (capacity_ - 1);
    const size_t first = std::min(count, capacity_ - start);
    std::memcpy(samples_.get() + start, samples, first * sizeof(int16_t));
    std::memcpy(samples_.get(), samples + first, (count - first) * sizeof(int16_t));
    written_.store(written + count, std::memory_order_release);
    return count;
}

size_t QlnAudioRingBuffer::Read(int16_t* out, size_t count)
{
    const size_t read = read_.load(std::memory_order_relaxed);
    const size_t written = written_.load(std::memory_order_acquire);
    count = std::min(count, written - read);
    const size_t start = read & (capacity_ - 1);
    const size_t first = std::min(count, capacity_ - start);
    std::memcpy(out, samples_.get() + start, first * sizeof(int16_t));
    std::memcpy(out + first, samples_.get(), (count - first) * sizeof(int16_t));
    read_.store(read + count, std::memory_order_release);
    return count;
}

size_t QlnAudioRingBuffer::Available() const
{
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

size_t QlnAudioRingBuffer::Space() const { return capacity_ - Available(); }
