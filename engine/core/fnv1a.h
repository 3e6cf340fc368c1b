#pragma once
// FNV-1a, 64-bit: the one hash behind the state hash, the daily seed and the checksums that end a
// replay or a ghost file. Fixed for good: seeds and files already made depend on it.
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr uint64_t kFnv1aOffset = 0xcbf29ce484222325ull;
inline constexpr uint64_t kFnv1aPrime = 0x100000001b3ull;

// BYTES hashed on from H (a fresh hash by default).
constexpr uint64_t Fnv1a(std::string_view bytes, uint64_t h = kFnv1aOffset) {
  for (unsigned char c : bytes) h = (h ^ c) * kFnv1aPrime;
  return h;
}

}  // namespace engine
