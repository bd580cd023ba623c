// The 128 drifting horizontal scan lines. Every part shares one set of positions: whichever
// drawing variant it calls (overlay_toolkit.h) moves these same lines.
#pragma once

struct ScanLine {
    float y = 0;     // screen pixels, 0..480
    float speed = 0; // pixels per timer unit
};

enum class ScanDirection { Up, Down, Alternate };

constexpr int kScanLineCount = 128;

// Re-draws every line from the show's random sequence: y, one discarded draw, then speed.
void ResetScanLines();
// Moves every line by delta timer units; a line leaving the frame re-enters at the other edge.
// Alternate moves the odd-numbered lines up and the even-numbered ones down.
void MoveScanLines(ScanDirection direction, float delta);
ScanLine& ScanLineAt(int index);
