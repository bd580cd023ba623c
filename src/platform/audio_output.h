// QlnAudioOutput: the SDL playback device the music goes to, opened at 44100 Hz stereo 16-bit.
// Its callback runs on SDL's audio thread and pulls from the one stream attached to it.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

class QlnAudioStream;

class QlnAudioOutput {
public:
    // Frames per device buffer: 23 ms at 44100 Hz, the bound on how late playing starts.
    static constexpr int kBufferFrames = 1024;

    QlnAudioOutput() = default;
    QlnAudioOutput(const QlnAudioOutput&) = delete;
    QlnAudioOutput& operator=(const QlnAudioOutput&) = delete;
    ~QlnAudioOutput() { Close(); }

    // Opens playback device `number` in SDL's list, or the default device for -1. The device
    // starts paused. False when there is no such device or it does not open.
    bool Open(int number);
    // Stops the device and closes it; an attached stream is let go (not destroyed).
    void Close();
    bool IsOpen() const { return device_ != 0; }

    // Makes the callback pull from stream and starts the device. Nothing happens when closed.
    void Play(QlnAudioStream* stream);
    // Lets go of stream if it is attached; once this returns the callback no longer touches it.
    void Detach(const QlnAudioStream* stream);

    // The device's buffer size in frames as opened (0 when closed).
    int BufferFrames() const { return bufferFrames_; }
    // Number of callback calls that found a stream attached; for measurement.
    uint64_t StreamCallbacks() const { return streamCallbacks_.load(std::memory_order_acquire); }

private:
    static void SDLCALL Callback(void* self, Uint8* bytes, int length);

    SDL_AudioDeviceID device_ = 0;
    int bufferFrames_ = 0;
    QlnAudioStream* stream_ = nullptr; // changed only under the device's lock
    std::atomic<uint64_t> streamCallbacks_{0};
};
