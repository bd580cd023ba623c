// What the whole process holds, read without allocating: the bytes in use from the C library's
// allocator (every library's malloc as well as the show's operator new), and the resident set.
#pragma once

#include <cstddef>

namespace showtest {

std::size_t HeapInUseBytes();
// The memory the system keeps in RAM for the process, in KiB; -1 when it cannot be read.
long ResidentKiB();

} // namespace showtest
