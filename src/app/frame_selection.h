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
