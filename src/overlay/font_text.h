// Bitmap-font text: 3D-projected lines of glyphs from "data\font.jpg", drawn additively with
// the font surface. The projection mirrors both screen axes, so the pen runs toward -x and each
// glyph quad is laid from its right edge; on screen the text reads left to right.
#pragma once

#include "render/matrix.h"

class QlnImageLoader;
class QlnSurface;

// Loads the font picture, fills the glyph table and makes the font surface (double-sided,
// additive, colour texture). False when the picture is missing.
bool FontTextLoad(QlnImageLoader& loader);

// Draws text with its pen origin at position (world units; one glyph quad is 24 x 16). Centred
// text starts half its advance from the position. Spacing narrows every advance (negative widens).
// Brackets itself with PushState / BeginScene ... EndScene / PopState on the current device.
void DrawText(const char* text, const QlnVector& position, const QlnColor& colour, bool centred, float spacing);

// The pen's start for a text: 0, or half its advance when centred (spaces counted once more).
float TextPenStart(const char* text, bool centred, float spacing);
// How far the pen moves past one character: (12 for a space, else the glyph width) + 2 - spacing.
float GlyphAdvance(unsigned char code, float spacing);

// The font surface (null before FontTextLoad succeeds).
QlnSurface* FontSurface();
