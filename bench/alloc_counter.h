#pragma once
// Counts heap allocations made through global operator new, so benchmarks can report them.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();

}  // namespace bench
