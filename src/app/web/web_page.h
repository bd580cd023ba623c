// The page around the show in the browser: what it asks for (its address's options, the start
// screen's choices) and what it is told (frames, the show clock, the end of a run). Each call is
// a small bridge into the page's script (resources/web/page.js).
#pragma once

#include <cstdint>
#include <vector>

// The run the page's address asks for. Deterministic runs (?at=, ?from=, ?to=, ?fps=) go as
// kelvara-capture's do; the others play in real time after the start screen.
struct WebRunOptions {
    bool deterministic = false;
    std::vector<double> at; // show seconds of the frames to hand over, ascending
    double from = 0;        // without at: hand over every frame from here
    double to = -1;         // end the run after this show second (-1: at the show's end)
    int fps = 60;
    bool loading = false; // hand over the loading screen's frames too
    bool sound = false;   // deterministic runs play the music only when asked
    bool bench = false;   // report per-slot frame times at the end
};

// The start screen's choices.
struct WebStartChoice {
    bool noSound = false;
};

WebRunOptions ReadWebRunOptions();
// Shows the start screen and waits until the viewer presses Start.
WebStartChoice WaitForStart();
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
