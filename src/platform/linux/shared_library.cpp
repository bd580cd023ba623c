#include "platform/shared_library.h"

#include <dlfcn.h>

void* QlnLoadSharedLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

void* QlnFindSharedSymbol(void* library, const char* name) { return dlsym(library, name); }

void QlnFreeSharedLibrary(void* library) { dlclose(library); }
