#include "platform/alsa_diagnostics.h"

#include <dlfcn.h>

namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void QuietAlsaDiagnostics()
{
    static const bool done = [] {
        // Kept loaded for the whole process: SDL's own load of it then finds this instance, with
        // the handler in place.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
        if (!alsa)
            return false;
        auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set)
            set(IgnoreAlsaError);
        return set != nullptr;
    }();
    (void)done;
}
