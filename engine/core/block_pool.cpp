#include "engine/core/block_pool.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 64;  // pooled up to 2 KiB; larger blocks go to the heap

struct FreeBlock {
  FreeBlock* next;
};

struct PoolState {
  std::array<FreeBlock*, kClasses> heads{};
  long outstanding = 0;
};

PoolState& State() {
  static PoolState state;
  return state;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  PoolState& s = State();
  ++s.outstanding;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = s.heads[c]) {
    s.heads[c] = b->next;
    return b;
  }
  return ::operator new(c* kGranule);
}

void BlockPool::Free(void* block, std::size_t size) {
  if (!block) return;
  PoolState& s = State();
  --s.outstanding;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = s.heads[c];
  s.heads[c] = b;
}

long BlockPool::outstanding() { return State().outstanding; }

}  // namespace engine
