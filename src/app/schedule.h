// The schedule: thirteen timer events, each moving the show on by one slot with a flash.
#pragma once

class QlnTimer;

constexpr int kScheduleEventCount = 13;

constexpr double kScheduleUnitsPerSecond = 50.0; // timer units per show second

// Event times in timer units, in the order the events are added.
constexpr float kScheduleTimes[kScheduleEventCount] = {
    1675, 2300, 3000, 3330, 4300, 4950, 5640, 6305, 6970, 7630, 8330, 9000, 10800,
};

// Show seconds at which slot 0..kScheduleEventCount begins: slot 0 with the show, each later one
// with its event.
double SlotStartSeconds(int slot);

// Adds the thirteen events, start = end = the event time, in table order; false if one failed.
bool AddScheduleEvents(QlnTimer& timer);
