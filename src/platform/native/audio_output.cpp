#include "platform/audio_output.h"

#include <cstring>

#include "platform/audio_format.h"
#include "platform/audio_stream.h"

bool QlnAudioOutput::Open(int number)
{
    Close();
    const char* name = nullptr;
    if (number != -1) {
        name = SDL_GetAudioDeviceName(number, 0);
        if (!name)
            return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kQlnAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kQlnAudioChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &QlnAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts if the hardware wants another format.
    device_ = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
    bufferFrames_ = device_ != 0 ? obtained.samples : 0;
    return device_ != 0;
}

void QlnAudioOutput::Close()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    bufferFrames_ = 0;
    stream_ = nullptr;
}

void QlnAudioOutput::Play(QlnAudioStream* stream)
{
    if (device_ == 0)
        return;
    SDL_LockAudioDevice(device_);
    stream_ = stream;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void QlnAudioOutput::Detach(const QlnAudioStream* stream)
{
    if (device_ == 0 || stream_ != stream)
        return;
    // The callback runs with this lock held, so after it the stream is out of reach.
    SDL_LockAudioDevice(device_);
    stream_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SDLCALL QlnAudioOutput::Callback(void* self, Uint8* bytes, int length)
{
    auto* output = static_cast<QlnAudioOutput*>(self);
    auto* samples = reinterpret_cast<int16_t*>(bytes);
    const size_t frames = static_cast<size_t>(length) / (sizeof(int16_t) * kQlnAudioChannels);
    if (!output->stream_) {
        std::memset(bytes, 0, static_cast<size_t>(length));
        return;
    }
    output->stream_->Pull(samples, frames);
    output->streamCallbacks_.fetch_add(1, std::memory_order_release);
}
