#include "engine/core/random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {
namespace {

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform.
struct State {
  uint32_t s[4];
};

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

State Seeded(uint64_t seed) {
  State st;
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  st.s[0] = uint32_t(a);
  st.s[1] = uint32_t(a >> 32);
  st.s[2] = uint32_t(b);
  st.s[3] = uint32_t(b >> 32);
  return st;
}

State& Global() {
  static State state = Seeded(0x5173'2d41'5348ull);
  return state;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Next() {
  uint32_t* s = Global().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

}  // namespace

void Random::InitState(uint64_t seed) { Global() = Seeded(seed); }

uint64_t Random::FreshSeed() {
  // The clock as well, in case the device gives little (it may be a fixed sequence somewhere).
  std::random_device device;
  uint64_t mixed = (uint64_t(device()) << 32) ^ device();
  mixed ^= uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  return SplitMix(mixed);
}

float Random::value() { return float(Next() >> 8) / float(0xFFFFFF); }

// std::lerp is exact at both ends and never rounds past max, where min + (max - min) * t can.
float Random::Range(float min, float max) { return std::lerp(min, max, value()); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  return int(int64_t(min) + int64_t((uint64_t(Next()) * span) >> 32));
}

}  // namespace engine
