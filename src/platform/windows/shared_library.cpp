#include "platform/shared_library.h"

#include <windows.h>

void* QlnLoadSharedLibrary(const char* name)
{
    // No message box for a library that is missing or broken.
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE library = LoadLibraryA(name);
    SetErrorMode(previousMode);
    return library;
}

void* QlnFindSharedSymbol(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void QlnFreeSharedLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
