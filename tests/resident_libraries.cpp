// Every test binary keeps each shared library it loads until the process ends.
// GL drivers and windowing libraries (Mesa's software rasteriser, EGL, Wayland, libdecor) keep
// blocks that only their own globals point to. When SDL or EGL unloads them at the end of a
// test, those pointers go with the library and LeakSanitizer reports the blocks as leaks from
// an unknown module. With the library still mapped they stay reachable, while a block that our
// own code loses is still reported. The linker exports this definition (see QlnLibrary.cmake),
// so it stands in for the C library's dlclose for every library of the process.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }

// A few libraries keep caches for the life of the process that their own globals no longer
// reach: GTK's font and accessibility libraries after every dialog, and D-Bus's client, which SDL's
// X11 video starts on a real display. Leak reports pass over what those libraries allocated only.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libatk-bridge-2.0.so\n";
}

// AddressSanitizer follows __tls_get_addr to scan each thread's dynamic thread-local blocks. With
// this C library it can record a slot whose range is not memory at all (seen as 0xbf0 to
// 0x1800001cf2 in a capture run on a minimal system), and the leak check then dies scanning it
// ("Tracer caught signal 11"). Without the interception those blocks are still found: the C
// library allocates them with malloc and points to them from the thread's static storage.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
