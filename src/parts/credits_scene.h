// The credits scene part, slot 0, the opening of the show: the LightWave scene
// "data\credits_scene.lws" plays at 2.4 scene frames per timer unit while two additive tunnels of
// light swing slowly from side to side over it, and the picture fades in from black over the
// first 200 units.
#pragma once

class QlnImageLoader;

namespace credits_scene {

// Scene frames per timer unit.
constexpr float kFramesPerUnit = 2.4f;
// The sway offsets of the two tunnels.
constexpr float kFirstSwayOffset = 64;
constexpr float kSecondSwayOffset = 16.8f;

// The fade's opacity after a frame of delta units: 0.005 less per unit, never below 0.
float NextFadeOpacity(float opacity, float delta);

// The sideways sway of a tunnel, in radians: 4 sin(0.003 (partTime + offset)).
float TunnelSway(float partTime, float offset);

} // namespace credits_scene

// Reads the scene, restyles its meshes and camera, loads "data\credits_light.jpg" and makes the
// tunnels' camera; false when the scene or the picture cannot be read.
bool CreditsLoad(QlnImageLoader& loader);
// Starts the clock and the fade-in again.
void CreditsReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool CreditsRender(float delta);
