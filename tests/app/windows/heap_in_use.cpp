#include "app/heap_in_use.h"

#include <windows.h>

#include <malloc.h>
#include <psapi.h>

namespace showtest {

// The C library's heap walked block by block (its allocator keeps no running count).
std::size_t HeapInUseBytes()
{
    _HEAPINFO entry = {};
    std::size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        used += entry._useflag == _USEDENTRY ? entry._size : 0;
    return used;
}

// The working set.
long ResidentKiB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}

} // namespace showtest
