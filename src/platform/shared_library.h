// Loading a shared library at run time and finding its functions by name, in the system's own way.
#pragma once

// The library's handle, or null when it does not load (nothing is shown to the viewer).
void* QlnLoadSharedLibrary(const char* name);
// The address of an exported function, or null.
void* QlnFindSharedSymbol(void* library, const char* name);
void QlnFreeSharedLibrary(void* library);
