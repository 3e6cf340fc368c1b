#pragma once
// Frame times of the last second, for the --stats line: percentiles without allocating.
#include <array>
#include <cstdint>

namespace engine {

class FrameStats {
 public:
  static constexpr int kCapacity = 512;

  void Add(float milliseconds);
  int count() const { return count_; }
  // p in [0, 100]; 0 when empty. Nearest rank over the frames since the last Reset.
  float Percentile(float p);
  float Max() const;
  void Reset() { count_ = 0; }

 private:
  std::array<float, kCapacity> samples_{};
  std::array<float, kCapacity> sorted_{};
  int count_ = 0;
};

}  // namespace engine
