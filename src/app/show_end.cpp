#include "app/show_end.h"

#include "app/frame_clock.h"
#include "app/schedule.h"
#include "parts/logo.h"
#include "platform/timer.h"

// The main loop's steps that decide the end, on a timer of its own: a frame, its ticks, the
// update that may fire the last event, whose part starts on the frame after.
double ShowEndSeconds(int fps)
{
    QlnTimer timer(100.0f, QlnTimerMode::Manual);
    FrameClock clock(fps);
    clock.StartShow();
    const float lastEvent = kScheduleTimes[kScheduleEventCount - 1];
    bool lastPart = false;
    float partTime = 0;
    for (;;) {
        if (lastPart) {
            if (LogoFadedOut(partTime))
                return clock.ShowSeconds();
            partTime += timer.Delta();
        }
        for (int64_t ticks = clock.Advance(); ticks > 0; --ticks)
            timer.Tick();
        timer.Update();
        lastPart = lastPart || timer.Now() >= lastEvent;
    }
}

double SlotEndSeconds(int slot, int fps)
{
    return slot < kScheduleEventCount ? SlotStartSeconds(slot + 1) : ShowEndSeconds(fps);
}
