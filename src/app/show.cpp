#include "app/show.h"

#include "app/app_singletons.h"
#include "app/module_table.h"
#include "app/show_host.h"
#include "app/show_keys.h"
#include "app/show_state.h"
#include "overlay/overlay_toolkit.h"
#include "platform/timer.h"
#include "render/device.h"

#include <optional>

namespace {

void ApplyKey(int keyCode, std::span<const EffectModule> modules)
{
    switch (ShowKeyFor(keyCode)) {
    case ShowKey::Flash: StartFlash(); break;
    case ShowKey::NextPart: TheShowState().partIndex += 1; break;
    case ShowKey::Restart: ResetShow(modules); break;
    case ShowKey::Quit: // handled before the key action
    case ShowKey::None: break;
    }
}

void RenderSlot(std::span<const EffectModule> modules)
{
    ShowState& state = TheShowState();
    // Past the last slot (only key N gets there) nothing draws; the loop still presents.
    const EffectModule* module = ModuleForSlot(modules, state.partIndex);
    if (module == nullptr || module->render == nullptr)
        return;
    const bool running = module->render(TheApp().timer->Delta());
    if (state.partIndex == kLastSlot && !running)
        state.quit = true;
}

void DrawFlashOverlay()
{
    ShowState& state = TheShowState();
    if (!state.flashActive)
        return;
    DrawFlash(state.flashAlpha);
    // The delta of the previous update: a flash fades over 100 units.
    FadeFlash(TheApp().timer->Delta());
}

// The one rule for the end of the show, for every host: the last part has finished, the host
// asks for the end at the start of a frame, or the frame's key is Esc. The frame's key while
// the show goes on, none once it has ended.
std::optional<int> StartShowFrame(ShowHost& host)
{
    if (TheShowState().quit || !host.StartFrame())
        return std::nullopt;
    const int key = host.NextKey(TheApp().window);
    if (ShowKeyFor(key) == ShowKey::Quit)
        return std::nullopt;
    return key;
}

} // namespace

void ResetShow(std::span<const EffectModule> modules)
{
    ShowState& state = TheShowState();
    state.quit = false;
    for (const EffectModule& module : modules) {
        if (module.reset != nullptr)
            module.reset();
    }
    state.flashActive = false;
    state.flashAlpha = 1.0f;
    state.partIndex = 0;
    TheApp().timer->Reset();
}

bool RunShowFrame(ShowHost& host, std::span<const EffectModule> modules)
{
    const std::optional<int> key = StartShowFrame(host);
    if (!key) {
        host.ShowEnded();
        return false;
    }
    ApplyKey(*key, modules);
    RenderSlot(modules);
    DrawFlashOverlay();
    TheApp().device->Present(kPresentOnVerticalBlank);
    host.FramePresented(FramePhase::Show);
    // Runs the events that have come due: their part switch shows from the next frame on.
    TheApp().timer->Update();
    return true;
}

void RunShow(ShowHost& host, std::span<const EffectModule> modules)
{
    while (RunShowFrame(host, modules)) {}
}
