// The audio layer's shared state, one set for the process: the run-time loaded MP3 decoder,
// the SDL audio subsystem and playback device, and the flags saying how far they came up.
// QlnSoundDeviceList, QlnSoundSystem and QlnMusic all work through it.
#pragma once

#include "platform/audio_output.h"
#include "platform/mpg123_library.h"

class QlnWindow;

struct QlnAudioLibrary {
    QlnMpg123Library decoder;
    QlnAudioOutput output;
    bool failed = false;         // the decoder or a function of it, or SDL audio, is missing
    bool loaded = false;         // everything was found
    bool initialised = false;    // output was started
    bool audioSubsystem = false; // holding a reference on SDL's audio subsystem
    QlnWindow* window = nullptr; // the window given to the output start
};

// The process's audio state.
QlnAudioLibrary& AudioLibrary();

// Loads the decoder and looks its functions up, then brings SDL audio up. True when usable.
// Once a load has failed it keeps failing (as when a library is incomplete).
bool LoadAudioLibrary();
// Frees the decoder and SDL audio if a complete load is held; clears failed and loaded.
void UnloadAudioLibrary();
// Sound ready: output started and nothing failed.
bool IsSoundReady();

// Opens output on SDL playback device `number` (-1: the default), at 44100 Hz, for the
// window; only when the library is loaded. Whether the device opened is not examined: without
// one the music stays silent.
void StartOutput(int number, QlnWindow* window);
void StartDefaultOutput(QlnWindow* window);
// If started and loaded: stops and closes the device; initialised becomes false.
void StopOutput();

// Test seam: the decoder library the next load opens. Forgets the state of any load held,
// so a failed load can be followed by another. Null restores the program's own name.
void SetAudioDecoderLibraryName(const char* name);
