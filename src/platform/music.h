// QlnMusic: the show's one music stream: loaded from an MP3 file, played once, freed with the
// object. Every call is harmless without sound; the show's clock never depends on it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/object.h"

class QlnAudioStream;

class QlnMusic : public QlnObject {
public:
    QlnMusic();
    // Takes the stream off the device and frees it.
    ~QlnMusic() override;

    // Sound ready: output started and the audio library complete. The arguments are unused.
    virtual bool IsReady(int32_t = 0, int32_t = 0) const;
    // Opens the file as a stream and starts decoding ahead. False without sound or when the
    // file does not open as MP3.
    virtual bool Load(const char* fileName);
    // Starts playing the loaded stream (it goes on where it is if it plays). False without
    // sound; true otherwise, even with nothing loaded.
    virtual bool Play();

    // The stream as loaded, or null; for measurement and tests.
    const QlnAudioStream* Stream() const { return stream_.get(); }

private:
    void FreeStream();

    std::unique_ptr<QlnAudioStream> stream_;
};
