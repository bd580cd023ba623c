#include "overlay/overlay_toolkit.h"

#include "overlay/font_text.h"
#include "overlay/overlay_state.h"
#include "overlay/scan_lines.h"
#include "overlay/star_flare.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"

namespace {

void MoveAndDrawScanLines(ScanDirection direction, float delta, float brightness)
{
    MoveScanLines(direction, delta);
    QlnImage* lineImage = Overlay().lineImage;
    if (lineImage == nullptr)
        return;
    const QlnColor colour{brightness, brightness, brightness, 1.0f};
    for (int i = 0; i < kScanLineCount; ++i) {
        const float y = ScanLineAt(i).y;
        lineImage->DrawQuad(0, y, kQlnTargetWidth, y + 3, 0, 0, 1, 0.0782f, &colour, kQuadAdditive | kQuadBilinear);
    }
}

} // namespace

bool OverlayPicturesLoad(QlnImageLoader& loader)
{
    OverlayState& overlay = Overlay();
    overlay.lineImage = loader.Load("data\\fx_line.jpg");
    overlay.whiteImage = loader.Load("data\\fx_white.jpg");
    return overlay.lineImage != nullptr && overlay.whiteImage != nullptr;
}

bool OverlayLoad(QlnImageLoader& loader)
{
    return OverlayPicturesLoad(loader) && StarFlareLoad(loader) && FontTextLoad(loader);
}

void OverlayReset() { ResetScanLines(); }

void DrawScanLinesUp(float delta) { MoveAndDrawScanLines(ScanDirection::Up, delta, 1.0f); }
void DrawScanLinesAlternate(float delta) { MoveAndDrawScanLines(ScanDirection::Alternate, delta, 1.0f); }
void DrawScanLinesUpTinted(float delta, float brightness)
{
    MoveAndDrawScanLines(ScanDirection::Up, delta, brightness);
}
void DrawScanLinesDownTinted(float delta, float brightness)
{
    MoveAndDrawScanLines(ScanDirection::Down, delta, brightness);
}
void DrawScanLinesAlternateTinted(float delta, float brightness)
{
    MoveAndDrawScanLines(ScanDirection::Alternate, delta, brightness);
}

void DrawFlash(float brightness)
{
    QlnImage* whiteImage = Overlay().whiteImage;
    if (whiteImage == nullptr)
        return;
    const QlnColor colour{brightness, brightness, brightness, 1.0f};
    whiteImage->DrawQuad(0, 0, kQlnTargetWidth, kQlnTargetHeight, 0, 0, 1, 1, &colour, kQuadAdditive);
}

void DrawBar(float x1, float y1, float x2, float y2, const QlnColor& colour)
{
    if (QlnImage* whiteImage = Overlay().whiteImage)
        whiteImage->DrawQuad(x1, y1, x2, y2, 0, 0, 1, 1, &colour, kQuadAlphaBlend | kQuadBilinear);
}

void DrawFade(float opacity)
{
    QlnImage* lineImage = Overlay().lineImage;
    if (lineImage == nullptr)
        return;
    const QlnColor colour{1.0f, 1.0f, 1.0f, opacity};
    lineImage->DrawQuad(0, 0, kQlnTargetWidth, kQlnTargetHeight, 0, 0.5f, 1, 0.6f, &colour, kQuadAlphaBlend);
}
