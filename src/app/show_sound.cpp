#include "app/show_sound.h"

#include "app/app_singletons.h"
#include "app/run_settings.h"
#include "platform/music.h"
#include "platform/sound_system.h"

void StartSound(const RunSettings& settings)
{
    if (settings.noSound)
        return;
    AppSingletons& app = TheApp();
    app.soundSystem = new QlnSoundSystem();
    app.soundSystem->StartOutput(SoundDeviceNumber(settings), app.window);
    app.music = new QlnMusic();
    // A stream that does not load leaves the show silent; it is not a failure.
    app.music->Load("tsv_kel.mp3");
}

void PlayMusic()
{
    if (TheApp().music != nullptr)
        TheApp().music->Play();
}

void StopSound()
{
    AppSingletons& app = TheApp();
    QlnReleaseAndClear(app.music);
    QlnReleaseAndClear(app.soundSystem);
}
