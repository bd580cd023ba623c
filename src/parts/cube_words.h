// The cube part's four jumping words: their brightness over time and the timer that makes them
// jump to new random places about twenty times a second.
#pragma once

#include "render/matrix.h"

#include <cstdint>

namespace cube {

constexpr int32_t kWordCount = 4;
// In drawing order; wordPositions uses the same order.
constexpr const char* kWords[kWordCount] = {"smoke some pot", "get higher ", "and higher", "reach the sky"};

struct Words {
    float timer = 0; // until the next jump, in units of 0.01 timer units
    QlnVector positions[kWordCount] = {};
};

// The grey level of each word at partTime t.
void WordGreyLevels(float t, float out[kWordCount]);
// Adds 0.01 dt to the timer; once it is above 0.025 the words take new places from the show's
// random sequence (each word's y, then its x; z 24) and the timer starts again from 0.
// True when the words moved.
bool StepWords(Words& words, float dt);

} // namespace cube
