// The star flare: a small LightWave scene ("data\fx_star.lws") whose first mesh is a bright lens
// star; DrawStarFlare turns it and fades its vertices out as progress runs from 0 to 1.
#pragma once

class QlnImageLoader;
class QlnScene;

// Reads and builds the star scene and adjusts it: the first mesh loses its rotation channel and
// its depth buffering, the first camera gets aspect 0.65, the first surface becomes alpha-blended
// with its colour texture (flags 12). False when the scene cannot be read or built.
bool StarFlareLoad(QlnImageLoader& loader);

// Draws the star at progress p (clamped to 0..1): rotation (r0, 2 sin p, 3 sin 2p), vertex alpha
// 1 - p, scene time p x 2000.
void DrawStarFlare(float progress);

// The star scene (null before StarFlareLoad succeeds).
QlnScene* StarScene();
