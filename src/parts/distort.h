// The distort part, slot 2: a morphing, rocking grid ("data\distort_grid.lws") behind a
// tumbling object pushed in and out by sine waves ("data\distort_obj.lws"), a pulsing additive
// background, eight hovering phrases that jitter about twenty times a second, the scan lines and
// the star flare over the first four seconds.
#pragma once

#include "parts/distort_phrases.h"

class QlnImageLoader;
class QlnScene;

// Reads both scenes and "data\distort_back.jpg" and prepares them; false when one is missing.
bool DistortLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0; the phrases and the object's turn keep their state.
void DistortReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool DistortRender(float delta);

namespace distort {

// The phrases as the part last placed them.
const Phrases& ShownPhrases();
// The loaded scenes (null before a successful load).
QlnScene* GridScene();
QlnScene* ObjectScene();

} // namespace distort
