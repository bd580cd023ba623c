#include "platform/audio_library.h"

#include <SDL.h>

#include <string>

#include "platform/alsa_diagnostics.h"

namespace {

std::string& DecoderName()
{
    static std::string name = kQlnMpg123LibraryName;
    return name;
}

// Takes one reference on SDL's audio subsystem (SDL counts them), so that whoever else uses
// SDL can quit their part without stopping the music.
bool StartAudioSubsystem(QlnAudioLibrary& library)
{
    if (library.audioSubsystem)
        return true;
    QuietAlsaDiagnostics();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    library.audioSubsystem = true;
    return true;
}

void StopAudioSubsystem(QlnAudioLibrary& library)
{
    if (library.audioSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    library.audioSubsystem = false;
}

} // namespace

QlnAudioLibrary& AudioLibrary()
{
    static QlnAudioLibrary library;
    return library;
}

bool LoadAudioLibrary()
{
    QlnAudioLibrary& library = AudioLibrary();
    if (library.loaded) {
        if (!library.failed)
            return true;
        UnloadAudioLibrary();
    }
    if (!library.decoder.Open(DecoderName().c_str())) {
        library.failed = true;
        return false;
    }
    if (!library.decoder.LookUp())
        library.failed = true;
    // The decoder stays open after a failed look-up; a later load tries again and fails again.
    if (library.failed)
        return false;
    library.decoder.init();
    if (!StartAudioSubsystem(library)) {
        library.failed = true;
        return false;
    }
    library.loaded = true;
    return true;
}

void UnloadAudioLibrary()
{
    QlnAudioLibrary& library = AudioLibrary();
    if (!library.decoder.IsOpen() || !library.loaded)
        return;
    StopAudioSubsystem(library);
    library.decoder.Close();
    library.failed = false;
    library.loaded = false;
}

bool IsSoundReady()
{
    const QlnAudioLibrary& library = AudioLibrary();
    return library.initialised && !library.failed;
}

void StartOutput(int number, QlnWindow* window)
{
    QlnAudioLibrary& library = AudioLibrary();
    if (!library.loaded)
        return;
    library.output.Open(number);
    library.window = window;
    library.initialised = true;
}

void StartDefaultOutput(QlnWindow* window) { StartOutput(-1, window); }

void StopOutput()
{
    QlnAudioLibrary& library = AudioLibrary();
    if (!library.initialised || !library.loaded)
        return;
    library.output.Close();
    library.initialised = false;
}

void SetAudioDecoderLibraryName(const char* name)
{
    QlnAudioLibrary& library = AudioLibrary();
    StopOutput();
    StopAudioSubsystem(library);
    library.decoder.Close();
    library.failed = false;
    library.loaded = false;
    DecoderName() = name ? name : kQlnMpg123LibraryName;
}
