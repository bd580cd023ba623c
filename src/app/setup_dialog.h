// The setup dialog: before the show, the viewer picks the Direct3D and sound devices and the
// options; the dialog also shows the production's information text. GTK 3, from the
// GtkBuilder description resources/setup.ui; on Windows a dialog template of the program's
// resources (resources/windows/kelvara.rc).
#pragma once

#include <string>
#include <vector>

#include "app/run_settings.h"

// What the dialog shows besides the settings.
struct SetupDialogContent {
    const char* title = "";                // the caption: the production's title line
    const char* information = nullptr;     // the information text, or none
    std::vector<std::string> d3dDevices;   // names, in list order
    std::vector<std::string> soundDevices; // descriptions, in list order
};

// True when a desktop display is named and GTK can open it (opens it for the dialog); on
// Windows, when there is a desktop.
bool SetupDialogHasDisplay();

// Runs the dialog modally. Start (or Enter) stores the controls into settings and returns
// true; Exit, Esc, the close box, SIGINT and SIGTERM return false and leave settings as they
// were, as does a missing display.
bool RunSetupDialog(const SetupDialogContent& content, RunSettings& settings);
// The signal (SIGINT, SIGTERM) that closed the last dialog run, or 0.
int SetupDialogStopSignal();

// The show's setup: lists the Direct3D devices and the sound devices (the latter loads the
// audio library, which stays loaded for the sound system), runs the dialog with them and
// releases both lists.
bool RunShowSetupDialog(RunSettings& settings, const char* title, const char* information);

// The GtkBuilder description of the dialog, compiled in (setup_dialog_ui.cpp).
extern const char* const kSetupDialogUi;
