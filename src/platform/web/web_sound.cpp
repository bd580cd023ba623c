// The browser's sound: the page's Web Audio context, made when the viewer presses Start (the
// gesture browsers require before audio plays), decodes the MP3 with the browser's own decoder
// and plays it. Without a running context every call is harmless and the show runs silently.
#include "platform/music.h"
#include "platform/sound_system.h"

#include <emscripten/emscripten.h>

// The page plays the music; no stream of our own is ever made.
class QlnAudioStream {};

namespace {

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, QlnWebSoundReady, (), { return Module.kelvaraSound && Module.kelvaraSound.ready() ? 1 : 0; });

// Hands the packed file to the page's decoder; false when there is no such file.
EM_JS(int, QlnWebMusicLoad, (const char* fileName), {
    return Module.kelvaraSound && Module.kelvaraSound.load(UTF8ToString(fileName)) ? 1 : 0;
});

EM_JS(void, QlnWebMusicPlay, (), {
    if (Module.kelvaraSound)
        Module.kelvaraSound.play();
});

EM_JS(void, QlnWebMusicStop, (), {
    if (Module.kelvaraSound)
        Module.kelvaraSound.stop();
});
// clang-format on

} // namespace

QlnSoundSystem::QlnSoundSystem() = default;
QlnSoundSystem::~QlnSoundSystem() = default;
// The context belongs to the page; it has exactly one output, the browser's.
void QlnSoundSystem::StartOutput(int, QlnWindow*) {}
void QlnSoundSystem::StartDefaultOutput(QlnWindow*) {}

QlnMusic::QlnMusic() = default;

QlnMusic::~QlnMusic() { FreeStream(); }

bool QlnMusic::IsReady(int32_t, int32_t) const { return QlnWebSoundReady() != 0; }

bool QlnMusic::Load(const char* fileName) { return IsReady() && QlnWebMusicLoad(fileName) != 0; }

bool QlnMusic::Play()
{
    if (!IsReady())
        return false;
    QlnWebMusicPlay();
    return true;
}

void QlnMusic::FreeStream() { QlnWebMusicStop(); }
