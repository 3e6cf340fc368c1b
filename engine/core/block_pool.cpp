#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>

namespace engine {
namespace {

// Up to 2 KiB, classes 32 bytes apart: every component and routine frame the game has (the largest
// are under 300 bytes) wastes at most 31 bytes. Above that, one class per power of two up to
// 64 KiB, so a large block is reused as well; only blocks past 64 KiB come from the heap each time.
constexpr std::size_t kGranule = 32;
constexpr std::size_t kFineLimit = 2048;
constexpr std::size_t kFineClasses = kFineLimit / kGranule + 1;  // class 0 is for size 0
constexpr int kCoarseShiftMin = 12;                              // 4 KiB
constexpr int kCoarseShiftMax = 16;                              // 64 KiB
constexpr std::size_t kClasses = kFineClasses + (kCoarseShiftMax - kCoarseShiftMin + 1);
constexpr std::size_t kUnpooled = kClasses;
constexpr std::size_t kBatchBytes = 16 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct PoolState {
  std::array<FreeBlock*, kClasses> heads{};
  std::array<long, kClasses> freeCount{};
  long outstanding = 0;
};

PoolState& State() {
  static PoolState state;
  return state;
}

std::size_t ClassOf(std::size_t size) {
  if (size <= kFineLimit) return (size + kGranule - 1) / kGranule;
  int shift = std::bit_width(size - 1);  // the power of two that holds size
  if (shift > kCoarseShiftMax) return kUnpooled;
  return kFineClasses + std::size_t(shift - kCoarseShiftMin);  // size > 2 KiB: shift >= 12
}

std::size_t BlockSize(std::size_t c) {
  if (c < kFineClasses) return c * kGranule;
  return std::size_t(1) << (kCoarseShiftMin + int(c - kFineClasses));
}

void Push(PoolState& s, std::size_t c, void* block) {
  auto* b = static_cast<FreeBlock*>(block);
  b->next = s.heads[c];
  s.heads[c] = b;
  ++s.freeCount[c];
}

// Each block is its own heap allocation, so the sanitizers still see every block's bounds.
void* NewBlock(std::size_t c) { return ::operator new(std::max(BlockSize(c), sizeof(FreeBlock))); }

void Refill(PoolState& s, std::size_t c, long count) {
  while (s.freeCount[c] < count) Push(s, c, NewBlock(c));
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  PoolState& s = State();
  ++s.outstanding;
  std::size_t c = ClassOf(size);
  if (c == kUnpooled) return ::operator new(size);
  if (!s.heads[c]) Refill(s, c, long(std::max<std::size_t>(kBatchBytes / std::max(BlockSize(c), kGranule), 1)));
  FreeBlock* b = s.heads[c];
  s.heads[c] = b->next;
  --s.freeCount[c];
  return b;
}

void BlockPool::Free(void* block, std::size_t size) {
  if (!block) return;
  PoolState& s = State();
  --s.outstanding;
  std::size_t c = ClassOf(size);
  if (c == kUnpooled) {
    ::operator delete(block);
    return;
  }
  Push(s, c, block);
}

void BlockPool::Reserve(std::size_t size, int count) {
  std::size_t c = ClassOf(size);
  if (c != kUnpooled) Refill(State(), c, count);
}

void BlockPool::ReserveEach(std::initializer_list<std::size_t> sizes, int count) {
  std::array<long, kClasses> wanted{};
  for (std::size_t size : sizes)
    if (std::size_t c = ClassOf(size); c != kUnpooled) wanted[c] += count;
  for (std::size_t c = 0; c < kClasses; ++c)
    if (wanted[c] > 0) Refill(State(), c, wanted[c]);
}

long BlockPool::available(std::size_t size) {
  std::size_t c = ClassOf(size);
  return c == kUnpooled ? 0 : State().freeCount[c];
}

long BlockPool::outstanding() { return State().outstanding; }

}  // namespace engine
