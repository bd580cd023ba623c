// EffectModule: what start-up, the show reset and the main loop call on every module.
#pragma once

struct EffectModule {
    const char* name; // for the start-up failure line
    int slot;         // the show slot whose frames its render draws, -1 for none
    // Makes every resource the module needs (once, on the loading screen); false when one is
    // missing. The back buffer has just been cleared and the loading picture drawn; no present.
    bool (*load)();
    // Puts the module's animation state back to its start; loads and frees nothing.
    void (*reset)();
    // Draws the whole frame of its slot and advances its clock by the timer's delta. Only the
    // last slot's result is used: false once its animation has run out. Null for none.
    bool (*render)();
};
