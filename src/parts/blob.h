// The blob part, slot 1: the camera flies inside two textured tunnels at once, drawn additively
// over a background picture and fading into black fog, while a soft chrome blob (the first
// object of "data\blobb_ball.lws") drifts, tumbles and heaves before them with 300 glowing
// sprites riding just above its surface. Scan lines run over the whole picture.
#pragma once

class QlnImageLoader;

// Loads "data\blobb_back.jpg", "data\blobb_ttexture.jpg", the blob's scene and
// "data\blobb_particle.jpg", and makes the tunnels' camera and fog; false when one is missing.
bool BlobLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0; the blob's tumble keeps its angles.
void BlobReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool BlobRender(float delta);
