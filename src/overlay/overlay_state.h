// The overlay's module state in one record, as each part keeps its own: what its loads make
// (kept for the rest of the process), the glyph table and the scan lines' positions. For the
// overlay's own files; everyone else goes through their functions.
#pragma once

#include "overlay/glyph_table.h"
#include "overlay/scan_lines.h"

class QlnImage;
class QlnScene;
class QlnSurface;

struct OverlayState {
    QlnImage* lineImage = nullptr;     // the image loader's
    QlnImage* whiteImage = nullptr;    // the image loader's
    QlnSurface* fontSurface = nullptr; // owned
    QlnScene* starScene = nullptr;     // owned
    QlnGlyph glyphs[kGlyphCount];
    ScanLine scanLines[kScanLineCount];
};

OverlayState& Overlay();
