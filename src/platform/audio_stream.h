// QlnAudioStream: one MP3 file decoded ahead of playback. A decoder thread of its own keeps a
// ring buffer filled; the audio callback takes samples from it without ever waiting, so a slow
// disk or decoder can at worst cost a moment of silence, never a frame.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio_ring_buffer.h"
#include "platform/mpg123_library.h"

class QlnAudioStream {
public:
    // Opens the file and starts decoding at 44100 Hz stereo; null when the file does not open
    // as MP3 or the loaded decoder cannot be opened again. The stream holds its own reference
    // to the decoder library, so unloading the audio library under it is safe.
    static std::unique_ptr<QlnAudioStream> Open(const QlnMpg123Library& loaded, const char* path);
    // Stops the decoder thread and closes the file.
    ~QlnAudioStream();
    QlnAudioStream(const QlnAudioStream&) = delete;
    QlnAudioStream& operator=(const QlnAudioStream&) = delete;

    // Audio callback side: fills frames stereo frames of out, with silence where nothing is
    // decoded yet or the music has ended. Never blocks. Returns the frames of music given.
    size_t Pull(int16_t* out, size_t frames);

    // Frames the file holds, as the decoder reports it (-1 when unknown).
    int64_t LengthFrames() const { return lengthFrames_; }
    uint64_t FramesDecoded() const { return framesDecoded_.load(std::memory_order_acquire); }
    uint64_t FramesPulled() const { return framesPulled_.load(std::memory_order_acquire); }
    // True once the decoder reached the end and every decoded frame was pulled.
    bool Finished() const;
    // CPU time the decoder thread has used so far, in seconds.
    double DecoderCpuSeconds() const;

private:
    QlnAudioStream() = default;
    void DecodeLoop();
    bool DecodeChunk();
    bool WaitForSpace();

    bool OpenFile(const QlnMpg123Library& loaded, const char* path);
    void CloseFile();

    QlnMpg123Library decoder_; // first, so that it is unloaded last
    mpg123_handle* handle_ = nullptr;
    int64_t lengthFrames_ = -1;
    // About 1.5 s decoded ahead: enough to ride out a stalled disk or a busy core.
    QlnAudioRingBuffer ring_{65536 * 2};

    std::atomic<uint64_t> framesDecoded_{0};
    std::atomic<uint64_t> framesPulled_{0};
    std::atomic<bool> decodingDone_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> decoderCpuNanoseconds_{0};

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::thread thread_;
};
