// The metaball part, slot 9: nine balls orbit and melt into one chrome surface, rebuilt every
// frame by the metaball surface generator and placed in the world by the first helper of
// "data\metaball_scene.lws"; a pulsing background picture, the star flare and tinted scan
// lines go over it.
#pragma once

class MetaballSurface;
class QlnImageLoader;
class QlnScene;

// Loads the environment and background pictures and the scene; false when one of them cannot
// be read, or when the scene has no camera or no helper to draw with.
bool MetaballLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0; the balls' phase runs on across resets.
void MetaballReset();
// Draws the frame and advances the clock and the balls' phase by delta (show timer units since the last frame).
bool MetaballRender(float delta);

// The scene's pre-render callback: draws the generator's last surface, placed by the scene's
// first helper, in batches of at most 303 vertices.
void MetaballDrawSurface(QlnScene* scene);
// The program's one generator (tests read its last pass).
MetaballSurface& MetaballBlob();
