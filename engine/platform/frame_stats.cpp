/*
 * Collects up to 512 frame times until Reset, ignoring later ones, and ranks them in a second
 * array so the samples stay untouched.
 */
#include "engine/platform/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::Add(float ms) {
  if (count_ < kCapacity) samples_[size_t(count_++)] = ms;
}

float FrameStats::Percentile(float p) {
  if (count_ == 0) return 0;
  std::copy_n(samples_.begin(), count_, sorted_.begin());
  // For 10 samples, p 95 gives ceil(9.5) - 1 = 9, the largest; p 0 gives -1, clamped to 0.
  const int rank = std::clamp(int(std::ceil(p / 100.f * float(count_))) - 1, 0, count_ - 1);
  std::nth_element(sorted_.begin(), sorted_.begin() + rank, sorted_.begin() + count_);
  return sorted_[size_t(rank)];
}

float FrameStats::Max() const { return count_ ? *std::max_element(samples_.begin(), samples_.begin() + count_) : 0.f; }

}  // namespace engine
