#include "platform/alsa_diagnostics.h"

// Windows's audio drivers print nothing when there is no device: nothing to quiet.
void QuietAlsaDiagnostics() {}
