#pragma once
// Counts heap allocations made through global operator new, for benchmarks and the --stats line.
// Linking a caller of AllocationCount replaces the program's operator new; sanitizer builds leave
// it out so the sanitizer keeps its own.
#include <cstdint>

namespace engine {

uint64_t AllocationCount();

}  // namespace engine
