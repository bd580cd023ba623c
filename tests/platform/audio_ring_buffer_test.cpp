#include "platform/audio_ring_buffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

TEST(AudioRingBufferTest, RoundsItsCapacityUpToAPowerOfTwo)
{
    EXPECT_EQ(QlnAudioRingBuffer(1).Capacity(), 1u);
    EXPECT_EQ(QlnAudioRingBuffer(5).Capacity(), 8u);
    EXPECT_EQ(QlnAudioRingBuffer(64).Capacity(), 64u);
}

TEST(AudioRingBufferTest, KeepsSampleOrderAcrossTheWrapAndRefusesOverfill)
{
    QlnAudioRingBuffer ring(8);
    std::vector<int16_t> in(20);
    std::iota(in.begin(), in.end(), 1);
    std::vector<int16_t> out;
    size_t fed = 0;
    // Uneven write and read sizes walk the ends around the ring several times.
    for (size_t step = 0; out.size() < in.size(); ++step) {
        fed += ring.Write(in.data() + fed, std::min<size_t>(3 + step % 4, in.size() - fed));
        EXPECT_LE(ring.Available(), 8u);
        int16_t block[8];
        const size_t got = ring.Read(block, 1 + step % 3);
        out.insert(out.end(), block, block + got);
    }
    EXPECT_EQ(out, in);

    EXPECT_EQ(ring.Write(in.data(), 20), 8u);
    EXPECT_EQ(ring.Space(), 0u);
    EXPECT_EQ(ring.Write(in.data(), 1), 0u);
}

} // namespace
