#include "app/startup.h"

#include "app/app_singletons.h"
#include "app/loading_screen.h"
#include "app/run_settings.h"
#include "app/schedule.h"
#include "app/show_host.h"
#include "app/show_sound.h"
#include "platform/file.h"
#include "platform/load_failure.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

#include <new>
#include <vector>

const char* const kShowTitle = "Kelvara";

namespace {

constexpr float kTimerRate = 100.0f;
constexpr float kFadePerUnit = 0.005f; // the loading screen fades out over 200 units
constexpr QlnColor kBlack{0, 0, 0, 1};
constexpr const char* kLoadingPicture = "data\\loading.jpg";

bool Fail(std::string& failure, std::string what)
{
    failure = std::move(what);
    return false;
}

// The file that failed and why, when a reader recorded it, for the step named by what; else
// the fallback.
bool FailLoading(std::string& failure, const std::string& what, std::string fallback)
{
    const QlnLoadFailure& last = QlnLastLoadFailure();
    return Fail(failure, last.IsSet() ? last.Describe() + " (" + what + ")" : std::move(fallback));
}

void Present(ShowHost& host, FramePhase phase)
{
    TheApp().device->Present(kPresentOnVerticalBlank);
    host.FramePresented(phase);
}

bool MakeDevice(ShowHost& host, const RunSettings& settings, std::string& failure)
{
    AppSingletons& app = TheApp();
    app.device = new QlnDevice();
    app.window = host.MakeWindow(kShowTitle);
    if (!host.InitDevice(*app.device, app.window, settings))
        return Fail(failure, "the rendering device could not be initialised");
    host.HidePointer();
    app.device->Clear(kClearTarget | kClearDepth, &kBlack);
    // No frame of the show yet: the host counts frames from the loading screen on.
    app.device->Present(kPresentOnVerticalBlank);
    app.device->SetLetterBox();
    return true;
}

// The image loader is never released: its images live to the end of the process. Only a
// process that starts the show a second time (the tests) replaces the one left from before.
void MakeLoaderAndTimer(ShowHost& host)
{
    AppSingletons& app = TheApp();
    QlnReleaseAndClear(app.imageLoader);
    app.imageLoader = new QlnImageLoader();
    app.timer = new QlnTimer(kTimerRate, host.TimerMode());
}

bool LoadModules(ShowHost& host, std::span<const EffectModule> modules, QlnImage& picture, const RunSettings& settings,
                 std::string& failure)
{
    for (int step = 0; step < kLoadingSteps; ++step) {
        DrawLoadingStepPicture(picture);
        if (step < static_cast<int>(modules.size())) {
            const EffectModule& module = modules[step];
            QlnClearLoadFailure();
            if (module.load != nullptr && !module.load(*TheApp().imageLoader))
                return FailLoading(failure, std::string("the ") + module.name + " module",
                                   std::string("loading the ") + module.name + " module failed");
        } else if (step == kLoadingSteps - 1) {
            StartSound(settings); // never fails: without sound the show runs silently
        }
        DrawLoadingBar(step);
        Present(host, FramePhase::Loading);
    }
    // While the full bar shows: no part's first frame then builds a shader program.
    TheApp().device->BuildShaderTable();
    return true;
}

void FadeOutLoadingScreen(ShowHost& host, QlnImage& picture)
{
    QlnTimer& timer = *TheApp().timer;
    // Two updates, so that the time spent loading is not the next frame's delta.
    timer.Update();
    timer.Update();
    float fade = 0.0f;
    do {
        DrawLoadingFade(picture, fade);
        Present(host, FramePhase::Fade);
        timer.Update();
        fade += timer.Delta() * kFadePerUnit;
    } while (fade < 1.0f);
}

} // namespace

bool Startup(ShowHost& host, std::span<const EffectModule> modules, std::string& failure)
{
    RunSettings settings;
    // The information text is optional: without it the dialog's box stays empty.
    std::vector<uint8_t> information;
    QlnReadWholeFile("tsv_kel.nfo", information);
    information.push_back(0);
    const bool start = host.ChooseSettings(settings, reinterpret_cast<const char*>(information.data()));
    information = {};
    if (!start)
        return Fail(failure, "the setup dialog was left with Exit or could not be shown");
    if (!MakeDevice(host, settings, failure))
        return false;
    MakeLoaderAndTimer(host);
    QlnClearLoadFailure();
    QlnImage* picture = TheApp().imageLoader->Load(kLoadingPicture);
    if (picture == nullptr)
        return FailLoading(failure, "the loading screen", QlnSlashedName(kLoadingPicture) + " could not be loaded");
    host.HidePointer();
    if (!LoadModules(host, modules, *picture, settings, failure))
        return false;
    FadeOutLoadingScreen(host, *picture);
    PlayMusic();
    return true;
}

bool AddSchedule() { return AddScheduleEvents(*TheApp().timer); }

void Shutdown()
{
    AppSingletons& app = TheApp();
    QlnReleaseAndClear(app.device);
    QlnReleaseAndClear(app.window);
    QlnReleaseAndClear(app.timer);
    StopSound();
}
