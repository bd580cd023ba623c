// The lightball part, slot 5: the viewer floats inside a glowing capsule drawn twice, each time
// looking toward a different wandering point, under a pulsing background and falling scan lines.
// The camera, its target, the surface and the texture are made here, not loaded.
#pragma once

class QlnImageLoader;

// Loads "data\lightball_texture.jpg" and "data\lightball_back.jpg" and makes the capsule's
// surface, camera and target; false when a picture is missing.
bool LightballLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0.
void LightballReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool LightballRender(float delta);
