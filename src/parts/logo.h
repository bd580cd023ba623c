// The logo part, the last slot: the production's logo fills the screen and fades to black.
// Its render is the one whose result ends the show.
#pragma once

class QlnImageLoader;

// Loads "data\logo.jpg"; false when it is missing.
bool LogoLoad(QlnImageLoader& loader);
// Starts the fade again from the beginning.
void LogoReset();
// Draws the logo under the fade; false from the first frame whose fade has reached 1.
bool LogoRender(float delta);
// True when the fade has reached 1 at the part's time (timer units since its slot began): the
// frame drawn at that time is the show's last.
bool LogoFadedOut(float partTime);
