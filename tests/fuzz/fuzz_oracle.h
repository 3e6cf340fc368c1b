#pragma once
// What every fuzz target shares: how a broken promise ends the run, and how a file that ends in its
// own FNV-1a checksum (a replay, a ghost) is made whole again after the fuzzer changed its body.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/fnv1a.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "oracle failed: %s\n", what);
  std::abort();
}

// BODY with its checksum after it, eight bytes, lowest first.
inline std::string WithChecksum(std::string_view body) {
  const uint64_t h = engine::Fnv1a(body);
  std::string out(body);
  for (int i = 0; i < 8; ++i) out.push_back(char(h >> (8 * i)));
  return out;
}

}  // namespace fuzz
