// The web page's run, read from its address's options by kelvara-capture's own option rules:
// the page's at, from, to, fps, sound and bench are the capture's --at, --from, ... with the
// same ranges and messages. Its loading lists the loading-screen frames to hand over; its t is
// where the show starts (the address's fragment, #t=120, or its query), checked as --from is.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The run the page's address asks for. Deterministic runs (at, from, to, fps) go as
// kelvara-capture's do; the others play in real time after the start screen.
struct WebRunOptions {
    bool deterministic = false;
    std::vector<double> at; // show seconds of the frames to hand over, ascending
    double from = 0;        // without at: hand over every frame from here
    double to = -1;         // end the run after this show second (-1: at the show's end)
    int fps = 60;
    std::vector<int64_t> loading; // the loading-screen frames to hand over, ascending
    bool sound = false;           // deterministic runs play the music only when asked
    bool bench = false;           // report per-slot frame times at the end
    double startAt = 0;           // t: show seconds the show starts at, the music with it
};

// An address's options as (name, value) pairs, in their order, percent-decoded.
using AddressOptions = std::vector<std::pair<std::string, std::string>>;

// Fills options from the address's; false with a one-line reason on a bad value. Names the page
// does not know are left to others (a site's own tracking, say).
bool ParseWebRunOptions(const AddressOptions& address, WebRunOptions& options, std::string& error);
