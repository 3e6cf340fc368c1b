#pragma once
// Counts heap allocations at the malloc level: malloc, calloc, realloc, reallocarray, memalign,
// aligned_alloc, posix_memalign, valloc and pvalloc are replaced in the program that links it (the
// benchmarks, and the game for --stats), so every form of operator new (which the C++ runtime
// builds on them), Box2D and C libraries are all seen. Never linked into a sanitizer build, whose
// allocator it would bypass.
#include <cstdint>

namespace tools {

// Allocation calls made so far by every thread.
uint64_t AllocationCount();

}  // namespace tools
