// Putting back the calling thread's OpenGL context after a throw-away one, whichever system made
// it current (SDL for a window, the offscreen context's own API).
#pragma once

#include <functional>

// Runs work, then makes current again the context that was current before it (none: nothing).
void QlnKeepingCurrentGlContext(const std::function<void()>& work);
