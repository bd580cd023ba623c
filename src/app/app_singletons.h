// The application singletons: one global reference each, owned by start-up and shutdown. The
// modules are handed what they need of them: the image loader as they load, the timer's delta
// as they draw.
#pragma once

class QlnDevice;
class QlnImageLoader;
class QlnMusic;
class QlnSoundSystem;
class QlnTimer;
class QlnWindow;

struct AppSingletons {
    QlnDevice* device = nullptr;
    QlnWindow* window = nullptr;
    QlnSoundSystem* soundSystem = nullptr;
    QlnMusic* music = nullptr;
    // Its images live to the end of the process: only a second start replaces it.
    QlnImageLoader* imageLoader = nullptr;
    QlnTimer* timer = nullptr;
};

AppSingletons& TheApp();
