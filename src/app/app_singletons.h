// The application singletons: one global reference each, owned by start-up and shutdown. The
// image loader and the show timer, which the modules reach too, are the show's (show_singletons.h).
#pragma once

class QlnDevice;
class QlnMusic;
class QlnSoundSystem;
class QlnWindow;

struct AppSingletons {
    QlnDevice* device = nullptr;
    QlnWindow* window = nullptr;
    QlnSoundSystem* soundSystem = nullptr;
    QlnMusic* music = nullptr;
};

AppSingletons& TheApp();
