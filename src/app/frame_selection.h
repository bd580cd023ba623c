// Which show frames a run hands over, for the capture program and the web page's test mode.
#pragma once

#include <cstddef>
#include <vector>

// True when the show frame at showSeconds is one to hand over: every frame from `from` on, or,
// with times in `at` (ascending), the first frame at or after each of them; next counts the
// times already passed.
inline bool IsSelectedShowFrame(double showSeconds, double from, const std::vector<double>& at, size_t& next)
{
    if (at.empty())
        return showSeconds >= from;
    bool due = false;
    while (next < at.size() && at[next] <= showSeconds) {
        due = true;
        ++next;
    }
    return due;
}

// True once the run has handed over all it selects: show time has reached `to` (frames run
// over from <= t < to; a negative `to` runs to the show's end), or every time in `at` has
// passed.
inline bool IsPastSelection(double showSeconds, double to, const std::vector<double>& at, size_t next)
{
    const bool pastTo = to >= 0 && showSeconds >= to;
    const bool pastAt = !at.empty() && next >= at.size();
    return pastTo || pastAt;
}
