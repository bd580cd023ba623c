// The overlay toolkit: the screen-space decorations every part shares (scan lines, flash, bar,
// fade). It is the first module the show loads and resets; it has no frame of its own.
#pragma once

#include "render/matrix.h"

class QlnImageLoader;

// Loads the line and white pictures, the star flare's scene and the font; false when one is
// missing.
bool OverlayLoad(QlnImageLoader& loader);
// The first of those steps alone: the line and white pictures.
bool OverlayPicturesLoad(QlnImageLoader& loader);
// Re-draws the scan lines from the show's random sequence.
void OverlayReset();

// Move the shared scan lines by the frame's delta (timer units), then draw them additively. The
// tinted variants draw in grey brightness instead of white.
void DrawScanLinesUp(float delta);
void DrawScanLinesAlternate(float delta);
void DrawScanLinesUpTinted(float delta, float brightness);
void DrawScanLinesDownTinted(float delta, float brightness);
void DrawScanLinesAlternateTinted(float delta, float brightness);

// Adds white of the given brightness over the whole target.
void DrawFlash(float brightness);
// A filled rectangle in the colour, alpha-blended, in target pixels.
void DrawBar(float x1, float y1, float x2, float y2, const QlnColor& colour);
// Darkens the whole target: opacity 0 leaves it, 1 covers it.
void DrawFade(float opacity);
