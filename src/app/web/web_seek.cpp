/*
 * Sends the page the show's slot times and end, and passes seek requests and their progress
 * between the page and the program.
 */
#include "app/web/web_seek.h"

#include "app/schedule.h"
#include "app/show_end.h"

#include <emscripten/emscripten.h>

namespace {

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, PageSchedule, (const double* starts, int count, double end), {
    Module.kelvaraPage.schedule(Array.from(HEAPF64.subarray(starts >> 3, (starts >> 3) + count)), end);
});
EM_JS(double, PageTakeSeek, (), { return Module.kelvaraPage.takeSeek(); });
EM_JS(void, PageSeekStarted, (), { Module.kelvaraPage.seekStarted(); });
EM_JS(void, PageSeekArrived, (double seconds), { Module.kelvaraPage.seekArrived(seconds); });
// clang-format on

} // namespace

void TellSchedule(int fps)
{
    double starts[kScheduleEventCount + 1] = {0};
    for (int slot = 0; slot <= kScheduleEventCount; ++slot)
        starts[slot] = SlotStartSeconds(slot);
    // The script turns the array's byte address into an index of doubles (4096 >> 3 is 512) and
    // copies the values out, since this array is gone once the function returns.
    PageSchedule(starts, kScheduleEventCount + 1, ShowEndSeconds(fps));
}

double TakeSeekRequest() { return PageTakeSeek(); }

void TellSeekStarted() { PageSeekStarted(); }

void TellSeekArrived(double showSeconds) { PageSeekArrived(showSeconds); }
