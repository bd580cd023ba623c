#include "overlay/scan_lines.h"

#include "overlay/overlay_state.h"
#include "overlay/random_signed.h"
#include "render/target_size.h"

namespace {

void MoveUp(ScanLine& line, float delta)
{
    line.y -= delta * line.speed;
    if (line.y < 0.0f)
        line.y = kQlnTargetHeight;
}

void MoveDown(ScanLine& line, float delta)
{
    line.y += delta * line.speed;
    if (line.y > kQlnTargetHeight)
        line.y = 0.0f;
}

bool MovesUp(ScanDirection direction, int index)
{
    switch (direction) {
    case ScanDirection::Up: return true;
    case ScanDirection::Down: return false;
    case ScanDirection::Alternate: return (index & 1) != 0;
    }
    return true;
}

} // namespace

void ResetScanLines()
{
    // Three draws per line, in this order: the show's random sequence depends on it.
    for (ScanLine& line : Overlay().scanLines) {
        line.y = RandomSigned() * kQlnTargetHeight;
        RandomSigned();
        line.speed = RandomSigned() + 1.1f;
    }
}

void MoveScanLines(ScanDirection direction, float delta)
{
    ScanLine* lines = Overlay().scanLines;
    for (int i = 0; i < kScanLineCount; ++i) {
        if (MovesUp(direction, i))
            MoveUp(lines[i], delta);
        else
            MoveDown(lines[i], delta);
    }
}

ScanLine& ScanLineAt(int index) { return Overlay().scanLines[index]; }
