// EffectModule: what start-up, the show reset and the main loop call on every module.
#pragma once

class QlnImageLoader;

struct EffectModule {
    const char* name; // for the start-up failure line
    int slot;         // the show slot whose frames its render draws, -1 for none
    // Makes every resource the module needs (once, on the loading screen); false when one is
    // missing. The back buffer has just been cleared and the loading picture drawn; no present.
    // The loader's images live to the end of the process: a module keeps the ones it draws.
    bool (*load)(QlnImageLoader& loader);
    // Puts the module's animation state back to its start; loads and frees nothing.
    void (*reset)();
    // Draws the whole frame of its slot and advances its clock by delta, the show timer's units
    // since the frame before. Only the last slot's result is used: false once its animation has
    // run out. Null for none.
    bool (*render)(float delta);
};
