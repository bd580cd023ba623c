// The picture2 and greetings part, slot 6: two counter-rotating spheres
// ("data\picture2_sphere.lws") under a plate whose morph breathes with two cosines
// ("data\picture2_plate.lws"), the greetings flying in, the alternating scan lines and the star
// flare over the first four seconds.
#pragma once

class QlnImageLoader;

// Reads both scenes and prepares the spheres; false when a scene is missing.
bool Picture2Load(QlnImageLoader& loader);
// Puts the part's clock back to 0; the greetings keep the depths they have flown to.
void Picture2Reset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool Picture2Render(float delta);

class QlnScene;

namespace picture2 {

// The loaded scenes (null before a successful load).
QlnScene* PlateScene();
QlnScene* SphereScene();

} // namespace picture2
