// QlnSoundSystem: brings the audio library up, and sound output on a device for the show's
// window. Destroying it stops output and unloads the library.
#pragma once

#include "platform/object.h"

class QlnWindow;

class QlnSoundSystem : public QlnObject {
public:
    // Loads the audio library (a no-op when the device list already did).
    QlnSoundSystem();
    // Stops output, then unloads the library.
    ~QlnSoundSystem() override;

    // Starts output on device number (-1: the default device); only when the library loaded.
    void StartOutput(int number, QlnWindow* window);
    // Starts output on the default device.
    void StartDefaultOutput(QlnWindow* window);
};
