// The end credits' scrolling window: 41 lines handed out in turn from a fixed list of 39 texts
// that repeats, each swaying in depth, brightness and letter spacing as it moves on.
#pragma once

#include "render/matrix.h"

#include <cstdint>

namespace end_credits {

constexpr int32_t kCreditCount = 39;
constexpr int32_t kWindowLines = 41;
constexpr float kLineHeight = 16.0f;
constexpr float kScrollPerUnit = 0.6f;
constexpr float kLeaveBelow = -326.0f; // a first line under this y has left the window

struct CreditLine {
    float x = 0, y = 0, z = 0;
    const char* text = nullptr; // one of the credits list's constant strings
    float phase = 0;
};

struct CreditWindow {
    CreditLine lines[kWindowLines]; // the first line has the smallest y
    int32_t nextLine = 0;           // the entry NextCreditLine hands out next
};

// Entry 0..38 of the credits list.
const char* CreditText(int32_t entry);
// The entry at nextLine; moves nextLine on, back to 0 after the last entry.
const char* NextCreditLine(CreditWindow& window);
// Restarts the list and fills the window from y 260 up, 16 apart, phases 0.2 apart.
void ResetCreditWindow(CreditWindow& window);

// How one line is drawn this frame.
struct CreditLineDraw {
    QlnVector position;
    float brightness = 0;
    float spacing = 0;
};

// The line's look from its phase before the step, then the line moved on by d units: its phase
// (the spacing takes the new one) and its y.
CreditLineDraw StepCreditLine(CreditLine& line, float d);
// When the first line has left the window, drops it and appends the next entry 16 above the last
// line; true when it did. One line at most per call.
bool RecycleCreditLine(CreditWindow& window);

} // namespace end_credits
