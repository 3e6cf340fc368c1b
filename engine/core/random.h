#pragma once
// The one shared, seedable uniform random source.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // A seed that differs from launch to launch (the OS's entropy mixed with the clock), for a
  // session given no seed; log it so that game can be replayed with InitState.
  static uint64_t FreshSeed();
  // Uniform in [min, max], both bounds included.
  static float Range(float min, float max);
  // Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float value();
};

}  // namespace engine
