// The twister part, slot 8: a textured tube of 134 rippling rings stands across the screen,
// rolling slowly and fading into black fog, before a turning, morphing grid scene read from
// "data\twister_grid.lws". The tube's camera, target, material, texture and fog are made here.
#pragma once

class QlnImageLoader;

// Loads "data\twister_texture.jpg", makes the tube's objects and reads the grid scene; false
// when the picture or the scene cannot be read.
bool TwisterLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0.
void TwisterReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool TwisterRender(float delta);
