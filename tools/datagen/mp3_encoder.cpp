#include "mp3_encoder.h"

#include "synth/audio_buffer.h"

#include <algorithm>
#include <cstring>

#include <lame/lame.h>

namespace datagen {
namespace {

constexpr int kChunkFrames = 1152 * 32;

class LameEncoder {
public:
    LameEncoder() : flags_(lame_init()) {}
    ~LameEncoder()
    {
        if (flags_)
            lame_close(flags_);
    }
    LameEncoder(const LameEncoder&) = delete;
    LameEncoder& operator=(const LameEncoder&) = delete;

    bool Configure(int kilobitsPerSecond)
    {
        if (!flags_)
            return false;
        lame_set_num_channels(flags_, 2);
        lame_set_in_samplerate(flags_, kSampleRate);
        lame_set_out_samplerate(flags_, kSampleRate);
        lame_set_brate(flags_, kilobitsPerSecond);
        lame_set_mode(flags_, JOINT_STEREO);
        lame_set_quality(flags_, 5);
        lame_set_bWriteVbrTag(flags_, 1);
        lame_set_write_id3tag_automatic(flags_, 0);
        return lame_init_params(flags_) >= 0;
    }

    bool Encode(const std::vector<int16_t>& interleaved, std::vector<uint8_t>& out)
    {
        const size_t frames = interleaved.size() / 2;
        std::vector<unsigned char> chunk(static_cast<size_t>(1.25 * kChunkFrames) + 7200);
        for (size_t done = 0; done < frames; done += kChunkFrames) {
            const int count = static_cast<int>(std::min<size_t>(kChunkFrames, frames - done));
            // LAME takes a non-const pointer but only reads the samples.
            short* samples = const_cast<short*>(interleaved.data() + 2 * done);
            const int written =
                lame_encode_buffer_interleaved(flags_, samples, count, chunk.data(), static_cast<int>(chunk.size()));
            if (written < 0)
                return false;
            out.insert(out.end(), chunk.begin(), chunk.begin() + written);
        }
        const int flushed = lame_encode_flush(flags_, chunk.data(), static_cast<int>(chunk.size()));
        if (flushed < 0)
            return false;
        out.insert(out.end(), chunk.begin(), chunk.begin() + flushed);
        return WriteTagFrame(out);
    }

private:
    // The tag frame's place was reserved as the stream's first frame; fill it in now that the
    // length is known.
    bool WriteTagFrame(std::vector<uint8_t>& out)
    {
        unsigned char tag[2880];
        const size_t size = lame_get_lametag_frame(flags_, tag, sizeof tag);
        if (size == 0 || size > sizeof tag || size > out.size())
            return false;
        std::memcpy(out.data(), tag, size);
        return true;
    }

    lame_global_flags* flags_;
};

} // namespace

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& interleaved, int kilobitsPerSecond)
{
    LameEncoder encoder;
    std::vector<uint8_t> out;
    if (!encoder.Configure(kilobitsPerSecond) || !encoder.Encode(interleaved, out))
        return {};
    return out;
}

} // namespace datagen
