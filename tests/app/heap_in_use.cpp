#include "app/heap_in_use.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer replaces malloc, and its allocator keeps the count (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace showtest {

std::size_t HeapInUseBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // blocks in use in the arenas, plus those mapped alone
#endif
}

} // namespace showtest
