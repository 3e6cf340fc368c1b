// Checks that the allocation counter sees every way the game, the C++ runtime and C libraries
// allocate; a miss here would make every `allocs` figure flatter the code it measures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "tools/alloc_counter/alloc_counter.h"

namespace {

struct alignas(64) Aligned {
  char bytes[64];
};

// Each allocation form once; returns how many there were.
int AllocateEveryWay() {
  int n = 0;
  auto keep = [&n](void* p) {
    benchmark::DoNotOptimize(p);
    ++n;
    return p;
  };
  std::free(keep(std::malloc(24)));
  std::free(keep(std::calloc(3, 8)));
  std::free(keep(std::realloc(nullptr, 24)));
  std::free(keep(std::aligned_alloc(64, 64)));
  void* p = nullptr;
  if (posix_memalign(&p, 64, 64) == 0) std::free(keep(p));
  delete static_cast<int*>(keep(new int(1)));
  delete[] static_cast<int*>(keep(new int[4]));
  delete static_cast<Aligned*>(keep(new Aligned));
  delete[] static_cast<Aligned*>(keep(new Aligned[2]));
  delete static_cast<int*>(keep(new (std::nothrow) int(1)));
  delete static_cast<Aligned*>(keep(new (std::nothrow) Aligned));
  return n;
}

void BM_AllocCounterSeesAll(benchmark::State& state) {
  uint64_t made = 0;
  const uint64_t before = tools::AllocationCount();
  for (auto _ : state) made += uint64_t(AllocateEveryWay());
  const uint64_t counted = tools::AllocationCount() - before;
  state.counters["allocs"] = double(counted) / double(state.iterations());
  if (counted != made) state.SkipWithError("the allocation counter misses some allocation functions");
}
BENCHMARK(BM_AllocCounterSeesAll)->Name("alloc_counter_check");

}  // namespace
