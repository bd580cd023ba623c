// The page around the show in the browser: what it asks for (its address's options, the start
// screen's choices) and what it is told (frames, the show clock, the end of a run). Each call is
// a small bridge into the page's script (resources/web/page.js).
#pragma once

#include "app/web_run_options.h"

#include <cstdint>
#include <string>

// The start screen's choices.
struct WebStartChoice {
    bool noSound = false;
};

// The run the page's address asks for; false with the reason on a bad option.
bool ReadWebRunOptions(WebRunOptions& options, std::string& error);
// Tells the page that its address asks for a deterministic run (and whether with the music).
void TellTestMode(bool sound);
// Tells the page that its address cannot be run, and why; the run ends there.
void TellBadAddress(const std::string& reason, int code);
// Shows the start screen with the information text (the show's, as its desktop dialog gets it;
// null: none) and waits until the viewer presses Start.
WebStartChoice WaitForStart(const char* information);
// True once after the viewer has left full screen during a run.
bool TakeFullScreenLeft();
// Gives the browser the thread until it is time for the next frame.
void WaitForNextFrame(bool deterministic);
// Passes a read-back frame (RGBA, top row first) to the page.
void HandFrameToPage(int phase, int64_t number, double showSeconds, const uint8_t* rgba, int width, int height);
// Tells the page that a frame of the phase (a FramePhase) was presented in real time, and the
// show clock's time then, in show seconds.
void TellFramePresented(int phase, double showSeconds);
// Tells the page that a run has ended with the program's exit code, and its report if any.
void TellRunEnded(int code, const char* report);
// The page's clock in milliseconds.
double PageClockMilliseconds();
