// The show's end: the time of its last frame, where the last part, begun by the schedule's last
// event, has faded out. The timer's float sum of ticks runs a little behind the frames, and a
// frame falls on whole steps of 1/fps, so the time depends on the frame rate.
#pragma once

// Show seconds of the last frame a run at fps frames per second draws when no key is pressed.
double ShowEndSeconds(int fps);
// Show seconds at which the slot ends: where the next begins, or for the last the show's end.
double SlotEndSeconds(int slot, int fps);
