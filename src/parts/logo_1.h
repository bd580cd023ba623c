// The logo_1 part, slot 3: the production's first logo fills the letter-boxed view and grows
// slowly outwards while the alternating scan lines run over it.
#pragma once

class QlnImageLoader;

// The picture rectangle in target pixels.
struct Logo1Rectangle {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The rectangle the logo covers partTime units after the reset: 640 x 400 from (0, 50) at first,
// growing 0.3 per unit to each side and 0.225 up and down.
Logo1Rectangle Logo1RectangleAt(float partTime);

// Loads "data\logo_1.jpg" and "data\3dscene_smoke.jpg"; false when either is missing.
bool Logo1Load(QlnImageLoader& loader);
// Starts the growth again.
void Logo1Reset();
// Draws the grown logo and the scan lines, then advances the part's clock.
bool Logo1Render(float delta);
