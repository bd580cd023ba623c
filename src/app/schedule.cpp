#include "app/schedule.h"

#include "app/show_state.h"
#include "platform/timer.h"

#include <new>

namespace {

void OnScheduleEvent(QlnTimer*, QlnTimerEvent*) { AdvancePart(); }

} // namespace

double SlotStartSeconds(int slot) { return slot <= 0 ? 0.0 : kScheduleTimes[slot - 1] / kScheduleUnitsPerSecond; }

bool AddScheduleEvents(QlnTimer& timer)
{
    for (float time : kScheduleTimes) {
        auto* event = new (std::nothrow) QlnTimerEvent(time, time, OnScheduleEvent);
        if (event == nullptr || !timer.AddEvent(event))
            return false;
    }
    return true;
}
