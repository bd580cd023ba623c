// The options of kelvara-capture: the show without a screen, its frames written as pictures.
#pragma once

#include <string>
#include <vector>

struct CaptureKeyPress {
    double second = 0; // show seconds
    int keyCode = 0;   // the key-down code the window would report
};

struct CaptureOptions {
    std::string dataDir = ".";
    int fps = 60;
    double from = 0;
    double to = -1;         // < 0: to the end of the show
    std::vector<double> at; // when not empty, only these show times are captured
    int scale = 1;
    std::vector<CaptureKeyPress> keys; // in the order of their times
    bool loading = false;
    std::string outDir; // empty: frames are rendered and dropped
    bool bench = false;
    bool sound = false; // play the music in real time; the timer's own thread runs the show
    bool help = false;
    bool slots = false;      // print the slots' times instead of running the show
    std::string video;       // *.mp4 or *.mkv: the frames and the music as a video
    int crf = 18;            // the video's quality, 0 (lossless) to 51
    int outputWidth = 0;     // --size: the video's frame, the picture fitted inside;
    int outputHeight = 0;    // 0: the rendered frame's size
    bool fastForward = true; // frames not captured are drawn small and not read (not --bench)
    int renderWidth = 0;     // the rendered frame when it is not 640 x scale by 480 x scale
    int renderHeight = 0;    // (set from --size, not an option of its own)
};

// The range rule: frames from <= t < to (to < 0: to the show's end) must hold at least one
// frame, and --at times (ascending) must lie in it; false with the reason.
bool CheckCaptureRange(double from, double to, const std::vector<double>& at, std::string& error);
// Fills options from the command line (--name value or --name=value); false with a one-line
// reason on a bad option.
bool ParseCaptureOptions(int argc, const char* const* argv, CaptureOptions& options, std::string& error);
// The text --help prints.
const char* CaptureUsage();
