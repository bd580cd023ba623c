// ViewerHost: the show as a viewer runs it: settings from the setup dialog, a window on the
// screen, the timer ticking on its own thread, frames shown as they are presented.
#pragma once

#include "app/show_host.h"

class ViewerHost : public ShowHost {
public:
    bool ChooseSettings(RunSettings& settings, const char* information) override;
    QlnWindow* MakeWindow(const char* title) override;
    bool InitDevice(QlnDevice& device, QlnWindow* window, const RunSettings& settings) override;
    QlnTimerMode TimerMode() const override { return QlnTimerMode::Thread; }
    void HidePointer() override;
    bool StartFrame() override { return true; }
    int NextKey(QlnWindow* window) override;
    void ShowStarted() override {}
    void FramePresented(FramePhase) override {}
    void ShowEnded() override {}
};
