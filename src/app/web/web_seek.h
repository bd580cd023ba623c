// Moving in the show from the page: the schedule its timeline marks, the moments it asks for,
// and the music moved with the picture. Each call is a small bridge into the page's script.
#pragma once

// Tells the page the slots' start times and the show's end at the run's rate, in show seconds.
void TellSchedule(int fps);
// The show second the viewer last asked to go to since the previous call, or -1 for none.
double TakeSeekRequest();
// Tells the page that the show runs ahead, undrawn and silent, to a moment.
void TellSeekStarted();
// Tells the page that the frame about to be drawn is the moment's, at this show second: the
// music plays on from there.
void TellSeekArrived(double showSeconds);
