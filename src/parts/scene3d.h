// The 3D scene part, slot 4: the set of "data\3dscene.lws" at 2.2 scene frames per timer unit,
// a fountain of 110 smoke particles rising inside it, two slowly circling rings of 64 swelling
// smoke puffs, an additive background swaying over everything and the rising scan lines tinted
// with its brightness. The colour buffer is not cleared: the set covers the whole view.
#pragma once

class QlnImageLoader;

// Loads the smoke and background pictures and reads the scene; false when one is missing.
bool Scene3dLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0 and re-spawns the fountain's particles.
void Scene3dReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool Scene3dRender(float delta);

class QlnFountain;
class QlnScene;

namespace scene3d {

// The loaded scene and its smoke fountain (null before a successful load).
QlnScene* Scene();
QlnFountain* Fountain();

} // namespace scene3d
