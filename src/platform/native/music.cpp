#include "platform/music.h"

#include "platform/audio_library.h"
#include "platform/audio_stream.h"

QlnMusic::QlnMusic() = default;

QlnMusic::~QlnMusic() { FreeStream(); }

bool QlnMusic::IsReady(int32_t, int32_t) const { return IsSoundReady(); }

bool QlnMusic::Load(const char* fileName)
{
    if (!IsSoundReady())
        return false;
    FreeStream();
    stream_ = QlnAudioStream::Open(AudioLibrary().decoder, fileName);
    return stream_ != nullptr;
}

bool QlnMusic::Play()
{
    if (!IsSoundReady())
        return false;
    AudioLibrary().output.Play(stream_.get());
    return true;
}

void QlnMusic::FreeStream()
{
    if (!stream_)
        return;
    AudioLibrary().output.Detach(stream_.get());
    stream_.reset();
}
