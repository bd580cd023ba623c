// The greetings of the picture2 part: 29 lines that appear one after another at fixed places far
// off (depth 200), fade in over 125 timer units and rush toward the viewer by 1.5 depth units
// per timer unit. Their depths change in place while they fly; nothing restores them.
#pragma once

#include <cstdint>
#include <span>

namespace picture2 {

struct GreetingLine {
    const char* text;
    float x, y, z;
    float key; // the line is shown from part time 0.35 key + 25 on
};

constexpr int32_t kGreetingCount = 29;
constexpr float kStartDepth = 200;

// The show's table, in flying order.
std::span<GreetingLine> ShowGreetings();
float AppearTime(const GreetingLine& line);

// Draws one line at its position in grey level brightness.
using GreetingDraw = void (*)(const GreetingLine& line, float brightness);

// Every line already due at partTime is drawn, then moved closer by 1.5 delta; the others are
// neither drawn nor moved.
void FlyGreetings(std::span<GreetingLine> lines, float partTime, float delta, GreetingDraw draw);

} // namespace picture2
