// The cube part, slot 11: the camera drifts, rolls and sways through an endless lattice of beams
// that black fog swallows beyond four units; an additive background picture, two tunnels of
// light, scan lines and four jumping words go over it.
#pragma once

class QlnImageLoader;
class QlnScene;

// Loads the background and light pictures, makes the lattice's scene, camera and fog, builds the
// three beam meshes from "data\cube_x.lwo", "data\cube_y.lwo" and "data\cube_z.lwo" and the
// tunnels' camera; false when a picture is missing (the object files are not checked).
bool CubeLoad(QlnImageLoader& loader);
// Puts the part's clock back to 0; the camera's drift and roll and the words run on.
void CubeReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool CubeRender(float delta);

// The scene's post-render callback: the 9 x 9 x 9 cells around the camera's cell, one draw each.
void DrawCubeField(QlnScene* scene);
