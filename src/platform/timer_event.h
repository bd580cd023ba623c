// QlnTimerEvent: an action the show timer runs when its time comes. An event whose start and
// end are equal (every event of the show's schedule) runs exactly once per arming.
#pragma once

#include "platform/object.h"

class QlnTimer;
class QlnTimerEvent;

// What an event does; a plain function of the timer and the event.
using QlnTimerAction = void (*)(QlnTimer* timer, QlnTimerEvent* event);

class QlnTimerEvent : public QlnObject {
public:
    // Start and end in timer units; the action may be null. Not fired.
    QlnTimerEvent(float start, float end, QlnTimerAction action) : start_(start), end_(end), action_(action) {}

    float Start() const { return start_; }
    float End() const { return end_; }
    bool IsFired() const { return fired_; }
    void SetFired(bool fired) { fired_ = fired; }
    // Runs the action with (timer, this) when both are non-null.
    void Fire(QlnTimer* timer);

private:
    float start_;
    float end_;
    bool fired_ = false;
    QlnTimerAction action_;
};
