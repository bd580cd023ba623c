// The loading screen: the upper half of the loading picture with a progress bar that grows by
// one step per loaded module, then the whole picture fading to black.
#pragma once

class QlnImage;

constexpr int kLoadingSteps = 16; // fifteen modules, then the sound

// Clears to black and draws the upper half of the picture, as each loading step begins.
void DrawLoadingStepPicture(QlnImage& picture);
// The bar after step (0..15) is done.
void DrawLoadingBar(int step);
// One frame of the fade-out: the whole picture, the full bar, and the fade at opacity.
void DrawLoadingFade(QlnImage& picture, float opacity);
