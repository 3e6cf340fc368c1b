/*
 * Wraps the C allocation functions so that each request bumps one shared atomic counter, then goes
 * to glibc's internal allocator. Counting comes first, so failed requests count too, while free
 * leaves the total alone. Nothing resets the total, so measuring a stretch of work means
 * subtracting two readings.
 */
#include "tools/alloc_counter/alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own allocator under its exported internal names; replacing the public names here makes
// the C++ runtime and every shared library call through these counting wrappers.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
}

namespace {

// Constant-initialized, so allocations made during earlier static construction are counted too.
std::atomic<uint64_t> g_allocations{0};

// Relaxed order suffices because the counter publishes no other data.
void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

bool PowerOfTwo(size_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

namespace tools {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace tools

extern "C" {

void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) {
  Count();
  size_t bytes;
  // With 64-bit size_t, 2^32 * 2^32 would wrap to 0; failing here leaves p's block untouched.
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(p, bytes);
}

void free(void* p) { __libc_free(p); }

void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  Count();
  // With 8-byte pointers, 4 fails the multiple test and 24 the power-of-two test; *out stays
  // unwritten on failure.
  if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(size_t size) {
  Count();
  return __libc_valloc(size);
}

void* pvalloc(size_t size) {
  Count();
  return __libc_pvalloc(size);
}

}  // extern "C"
