// The octopus part, slot 10: a chrome ball drops into view and swings in front of two
// counter-rotating glowing spheres, trailing 64 tentacles of light. Each tentacle is the ball's
// own recent past: 50 billboards, each placed by one of the ball's last 50 world matrices and
// sunk deeper along its vertex normal the older it is.
#pragma once

#include <cstdint>

class QlnImageLoader;
class QlnScene;

// Reads "data\octopussy_sphere.lws" and "data\octopussy_ball.lws" and the particle picture;
// false when one cannot be read, or a scene lacks the camera and meshes the part drives.
bool OctopussyLoad(QlnImageLoader& loader);
// Puts the clock back to 0, lifts the ball 20 units above its path and restarts the count of
// trail draws; the matrix history is kept.
void OctopussyReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool OctopussyRender(float delta);

// How many billboards the trail hook drew in the last frame (tests).
int32_t OctopussyBillboardsDrawn();
// The ball's scene, whose first mesh is the ball (tests).
QlnScene* OctopussyBallScene();
