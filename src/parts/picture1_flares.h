// The picture1 flares part, slot 7: a full-screen picture grows slowly while 700 additive
// flares (every 51st one large) drift before it on sine and cosine paths, seen through a camera
// that rolls back and forth.
#pragma once

#include "render/matrix.h"

#include <cstdint>

class QlnImageLoader;

namespace picture1_flares {

constexpr int32_t kFlareCount = 700;
constexpr float kSmallSize = 0.25f;
constexpr float kLargeSize = 3.5f;

// The flare sizes as load gives them: a counter raised after each flare makes every flare at
// which it exceeds 50 large and starts again, so flares 50, 101, ..., 662 are large.
void FlareSizes(float sizes[kFlareCount]);
// Where flare k is at partTime t: its path depends on its index and the time alone.
QlnVector FlarePosition(int32_t k, float t);

} // namespace picture1_flares

// Loads "data\picture1_pic.jpg" and "data\picture1_flare.jpg" and makes the flares, their
// surface, the camera and its target; false when a picture is missing.
bool Picture1FlaresLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0 and the flares' grey to 1.
void Picture1FlaresReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool Picture1FlaresRender(float delta);
