// Start-up and shutdown of the show: settings, window, device, the loading screen that loads
// every module, the music; and the release of the singletons in their order.
#pragma once

#include "app/effect_module.h"

#include <span>
#include <string>

class ShowHost;

// The production's title line: window caption and dialog caption.
extern const char* const kShowTitle;

// Runs the start-up sequence; false at the first step that fails, with that step named in
// failure, and the file that failed and why when a reader recorded it ("data/x.jpg: not a JPEG
// file (the credits module)"). What was made is left for Shutdown.
bool Startup(ShowHost& host, std::span<const EffectModule> modules, std::string& failure);
// Adds the schedule's events to the show timer; false when one could not be added.
bool AddSchedule();
// Releases, each only if made: the device, the window, the timer, the music, the sound system.
void Shutdown();
