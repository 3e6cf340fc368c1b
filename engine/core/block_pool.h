#pragma once
// Free lists of fixed-size memory blocks, by size class. Components and routine frames come from
// here so that steady play allocates nothing: a freed block is kept for the next one of its size.
// Classes are 32 bytes apart up to 2 KiB, then powers of two up to 64 KiB; a larger block is
// taken from and given back to the heap every time.
#include <cstddef>

namespace engine {

class BlockPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
  // Blocks handed out and not yet returned; for leak checks in tests.
  static long outstanding();
};

}  // namespace engine
