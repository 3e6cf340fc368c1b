#pragma once
// Free lists of fixed-size memory blocks, by size class. Components and routine frames come from
// here so that steady play allocates nothing: a freed block is kept for the next one of its size.
// Classes are 32 bytes apart up to 2 KiB, then powers of two up to 64 KiB; a larger block is
// taken from and given back to the heap every time. A class that runs dry is refilled by a batch
// of about 16 KiB of blocks at once (Box2D's block allocator grows by the same step), so the
// blocks a scene needs are mostly made while it loads, and play that reaches a new peak rarely
// finds its class empty. Blocks are kept until exit.
#include <cstddef>
#include <initializer_list>

namespace engine {

class BlockPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
  // Makes sure at least `count` blocks for `size` are free, for a load to make room for the most
  // that play will hold at once. Sizes past 64 KiB are never kept and are ignored.
  static void Reserve(std::size_t size, int count);
  // Room for `count` of each of `sizes` held at once. Sizes that share a class add up: reserving
  // them one by one would leave room for only `count` between them.
  static void ReserveEach(std::initializer_list<std::size_t> sizes, int count);
  // Free blocks kept for `size` now.
  static long available(std::size_t size);
  // Blocks handed out and not yet returned; for leak checks in tests.
  static long outstanding();
};

}  // namespace engine
