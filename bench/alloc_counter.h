#pragma once
// Counts heap allocations made through global operator new, so benchmarks can report them.
#include <cstdint>

#include "engine/platform/alloc_counter.h"

namespace bench {

inline uint64_t AllocationCount() { return engine::AllocationCount(); }

}  // namespace bench
