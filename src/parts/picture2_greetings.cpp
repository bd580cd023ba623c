#include "parts/picture2_greetings.h"

#include <algorithm>

namespace picture2 {
namespace {

constexpr float kFadeRate = 0.008f; // full brightness 125 units after a line appears
constexpr float kApproachRate = 1.5f;

GreetingLine greetings[kGreetingCount] = {
    {"glimmerquad", 50, 15, kStartDepth, 0},
    {"obsidian kettle", -40, 80, kStartDepth, 50},
    {"tarnwerk", 70, 110, kStartDepth, 100},
    {"the lowtide choir", -65, 20, kStartDepth, 150},
    {"cobalt marmalade", 100, 30, kStartDepth, 200},
    {"ninefold static", -90, 60, kStartDepth, 250},
    {"sablecat", 25, -60, kStartDepth, 300},
    {"vortigal", -75, 50, kStartDepth, 350},
    {"the humming plinth", 60, -60, kStartDepth, 400},
    {"quarzwelle", -60, -20, kStartDepth, 450},
    {"umbra tin", 125, 45, kStartDepth, 500},
    {"halcyon rust", 45, -120, kStartDepth, 550},
    {"kelpfire", 20, 0, kStartDepth, 600},
    {"zeroglyph", -15, 150, kStartDepth, 650},
    {"the brass aviary", 10, -25, kStartDepth, 700},
    {"polderwave", -40, 80, kStartDepth, 750},
    {"gloamwright", 70, 110, kStartDepth, 800},
    {"inkvolt", -65, 20, kStartDepth, 850},
    {"tessellate nine", -60, -20, kStartDepth, 900},
    {"the rotary owls", 125, 45, kStartDepth, 950},
    {"lumenhollow", 45, -120, kStartDepth, 1000},
    {"parsec mirth", 20, 0, kStartDepth, 1050},
    {"wobblekraft", -90, 60, kStartDepth, 1100},
    {"kiln of stars", 25, -60, kStartDepth, 1150},
    {"saltmarsh gathering", -75, 50, kStartDepth, 1200},
    {"keep on boozing", -60, -20, kStartDepth, 1250},
    {"and remember", 125, 45, kStartDepth, 1300},
    {"to vote for us", 45, -120, kStartDepth, 1350},
    {"legends never die", 0, -10, kStartDepth, 1450},
};

} // namespace

std::span<GreetingLine> ShowGreetings() { return greetings; }

float AppearTime(const GreetingLine& line) { return 0.35f * line.key + 25; }

void FlyGreetings(std::span<GreetingLine> lines, float partTime, float delta, GreetingDraw draw)
{
    for (GreetingLine& line : lines) {
        const float appear = AppearTime(line);
        if (partTime < appear)
            continue;
        draw(line, std::min(kFadeRate * (partTime - appear), 1.0f));
        line.z -= kApproachRate * delta;
    }
}

} // namespace picture2
