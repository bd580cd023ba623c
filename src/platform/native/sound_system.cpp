#include "platform/sound_system.h"

#include "platform/audio_library.h"

QlnSoundSystem::QlnSoundSystem() { LoadAudioLibrary(); }

QlnSoundSystem::~QlnSoundSystem()
{
    ::StopOutput();
    UnloadAudioLibrary();
}

void QlnSoundSystem::StartOutput(int number, QlnWindow* window) { ::StartOutput(number, window); }

void QlnSoundSystem::StartDefaultOutput(QlnWindow* window) { ::StartDefaultOutput(window); }
