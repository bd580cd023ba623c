#include "app/loading_screen.h"

#include "overlay/overlay_toolkit.h"
#include "render/device.h"
#include "render/image.h"

namespace {

constexpr QlnColor kBlack{0, 0, 0, 1};
constexpr QlnColor kBarColour{0.0f, 209.0f / 255.0f, 240.0f / 255.0f, 1.0f};
constexpr float kBarLeft = 213, kBarTop = 245, kBarBottom = 246;
constexpr float kBarStepWidth = 13.625f; // step 15 reaches 417; the fade draws the bar to 427
constexpr float kBarFullRight = 427;

void ClearToBlack() { QlnDevice::Current()->Clear(kClearTarget | kClearDepth, &kBlack); }

} // namespace

void DrawLoadingStepPicture(QlnImage& picture)
{
    ClearToBlack();
    picture.DrawQuad(192, 192, 448, 320, 0, 0, 1, 0.5f, nullptr, 0);
}

void DrawLoadingBar(int step)
{
    DrawBar(kBarLeft, kBarTop, kBarLeft + static_cast<float>(step) * kBarStepWidth, kBarBottom, kBarColour);
}

void DrawLoadingFade(QlnImage& picture, float opacity)
{
    ClearToBlack();
    picture.DrawQuad(192, 192, 448, 448, 0, 0, 1, 1, nullptr, 0);
    DrawBar(kBarLeft, kBarTop, kBarFullRight, kBarBottom, kBarColour);
    DrawFade(opacity);
}
