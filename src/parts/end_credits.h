// The end part, slot 12: the end credits. Two copies of a wobbling tunnel turn against each
// other, added into black fog over a background picture, while a window of 41 credit lines
// scrolls in front, each line swaying in depth, brightness and letter spacing.
#pragma once

class QlnImageLoader;

// Loads "data\end_back.jpg" and "data\end_texture.jpg" and makes the tunnel's surface, camera,
// target and fog; false when a picture is missing.
bool EndCreditsLoad(QlnImageLoader& loader);
// Puts the clock back to 0 and restarts the credits from their first line.
void EndCreditsReset();
// Draws the frame and advances the clock by delta (show timer units since the last frame).
bool EndCreditsRender(float delta);
