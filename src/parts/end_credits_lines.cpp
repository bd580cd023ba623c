#include "parts/end_credits_lines.h"

#include <cmath>

#include "render/trigonometry.h"

namespace end_credits {

namespace {

constexpr const char* kBlank = " ";

// The names, the event and the contact lines are the production's own inventions.
constexpr const char* kCredits[kCreditCount] = {
    "THE END",
    kBlank,
    "CODE AND DESIGN BY",
    "MIRKO VALSTAD",
    kBlank,
    "GRAPHICS BY",
    "ONNI PERDALE",
    kBlank,
    "MUSIC BY",
    "TEO KARSVIK",
    kBlank,
    "MESSAGE TO ALL PEOPLE",
    "THE NORVALLA MEETING",
    "KEEP ON BOOZING",
    kBlank,
    "CONTACT US AT",
    "QUILLNET IRC",
    "CHANNEL KELVARA",
    kBlank,
    "HELLO TO",
    "ASTRAL HERRINGS",
    "CRIMSON ABACUS",
    "VELVET QUOKKA",
    "PIXEL MONKS OF ZARN",
    "BRASS LANTERN",
    "OKTOPOD SIX",
    "GLASS TAPIR",
    "NORTHWIND LOOM",
    kBlank,
    kBlank,
    kBlank,
    kBlank,
    kBlank,
    kBlank,
    kBlank,
    kBlank,
    kBlank,
    kBlank,
    kBlank,
};

} // namespace

const char* CreditText(int32_t entry) { return kCredits[entry]; }

const char* NextCreditLine(CreditWindow& window)
{
    const char* text = kCredits[window.nextLine];
    window.nextLine = window.nextLine + 1 < kCreditCount ? window.nextLine + 1 : 0;
    return text;
}

void ResetCreditWindow(CreditWindow& window)
{
    window.nextLine = 0;
    for (int32_t i = 0; i < kWindowLines; ++i) {
        const float n = static_cast<float>(i);
        window.lines[i] = {0, 260 + kLineHeight * n, 32, NextCreditLine(window), 0.2f * n};
    }
}

CreditLineDraw StepCreditLine(CreditLine& line, float d)
{
    CreditLineDraw draw;
    const float sway = Sine(line.phase);
    draw.position = {line.x, line.y, 88 + 32 * sway};
    draw.brightness = 0.8f + 0.1f * sway;
    line.phase += 0.03f * d;
    draw.spacing = 12 * Cosine(line.phase);
    line.y -= kScrollPerUnit * d;
    return draw;
}

bool RecycleCreditLine(CreditWindow& window)
{
    if (!(window.lines[0].y < kLeaveBelow))
        return false;
    const CreditLine last = window.lines[kWindowLines - 1];
    for (int32_t i = 0; i + 1 < kWindowLines; ++i)
        window.lines[i] = window.lines[i + 1];
    window.lines[kWindowLines - 1] = {last.x, last.y + kLineHeight, last.z, NextCreditLine(window), last.phase + 0.2f};
    return true;
}

} // namespace end_credits
