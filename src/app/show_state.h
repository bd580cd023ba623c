// The show's state between frames: which slot is shown, the white flash, and the quit request.
#pragma once

struct ShowState {
    int partIndex = 0; // the slot now shown; keys can push it past the last slot
    bool flashActive = false;
    float flashAlpha = 1.0f;
    bool quit = false; // set once the last part reports that it has finished
};

ShowState& TheShowState();

// Starts (or restarts) the white flash at full brightness.
void StartFlash();
// What a schedule event does: a flash, and the next slot (counted on, not set from the table).
void AdvancePart();
// Fades the flash by delta timer units (100 units from 1 to 0); at 0 the flash ends.
void FadeFlash(float delta);
