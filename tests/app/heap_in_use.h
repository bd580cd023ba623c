// The bytes the whole process holds from the C library's allocator (every library's malloc as
// well as the show's operator new), read without allocating.
#pragma once

#include <cstddef>

namespace showtest {

std::size_t HeapInUseBytes();

} // namespace showtest
