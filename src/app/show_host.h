// ShowHost: what differs between the show on a screen and the show captured without one. The
// start-up, loading screen, schedule, parts and main loop are the same code for both; a host
// decides where the settings come from, what the device draws into, who ticks the timer and
// where finished frames go.
#pragma once

#include "platform/timer.h"

class QlnDevice;
class QlnWindow;
struct RunSettings;

// Which screen a presented frame belongs to.
enum class FramePhase {
    Loading, // the loading screen, after a loading step
    Fade,    // the loading screen fading out
    Show,    // a frame of the main loop
};

class ShowHost {
public:
    virtual ~ShowHost() = default;

    // Fills the run settings, showing the information text where it asks the viewer; false
    // when the viewer chose not to start.
    virtual bool ChooseSettings(RunSettings& settings, const char* information) = 0;
    // The window the show draws into, or null when the host draws without one.
    virtual QlnWindow* MakeWindow(const char* title) = 0;
    // Initialises the device on the window as the settings ask; false when it cannot.
    virtual bool InitDevice(QlnDevice& device, QlnWindow* window, const RunSettings& settings) = 0;
    // Thread: the timer ticks by itself; Manual: the host ticks it after each present.
    virtual QlnTimerMode TimerMode() const = 0;
    virtual void HidePointer() = 0;
    // The host's step at the start of every frame of the main loop, before its key: false asks
    // the show to end (a captured range is over, a capture has failed).
    virtual bool StartFrame() = 0;
    // The key pressed since the previous frame (a key-down code, 0 for none), once a frame.
    virtual int NextKey(QlnWindow* window) = 0;
    // Called once the show's time 0 has been set, just before its first frame.
    virtual void ShowStarted() = 0;
    // Called right after each present, before the timer's update.
    virtual void FramePresented(FramePhase phase) = 0;
    // Called once when the main loop stops, whatever stopped it, while the device still lives.
    virtual void ShowEnded() = 0;
};
