// Keeps the ALSA library, which SDL's audio driver loads, from printing its configuration
// errors to standard error: on a machine without a sound card every device probe would print
// eight "cannot find card" lines, although the show then simply runs silently.
#pragma once

// Installs a silent error handler in the ALSA library if it is present; harmless without it.
// Call before SDL's audio subsystem starts.
void QuietAlsaDiagnostics();
