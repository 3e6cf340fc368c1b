// Frame-time percentiles for the --stats line.
#include "engine/platform/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, NearestRankPercentilesOverTheFramesSinceReset) {
  engine::FrameStats stats;
  EXPECT_EQ(stats.Percentile(50), 0);
  // 1..100 ms, shuffled by a stride.
  for (int i = 0; i < 100; ++i) stats.Add(float((i * 37) % 100 + 1));
  // 37 and 100 share no factor, so the stride yields each of 1 to 100 once (1, 38, 75, 12 and so
  // on) and rank p holds the value p.
  EXPECT_EQ(stats.Percentile(50), 50);
  EXPECT_EQ(stats.Percentile(90), 90);
  EXPECT_EQ(stats.Percentile(99), 99);
  EXPECT_EQ(stats.Percentile(100), 100);
  EXPECT_EQ(stats.Max(), 100);
  stats.Reset();
  stats.Add(3);
  // Frames left over from before Reset would raise this.
  EXPECT_EQ(stats.Percentile(99), 3);
}

TEST(FrameStats, KeepsTheFirstFramesWhenMoreComeThanItHolds) {
  engine::FrameStats stats;
  for (int i = 0; i < engine::FrameStats::kCapacity + 50; ++i)
    stats.Add(i < engine::FrameStats::kCapacity ? 1.f : 99.f);
  EXPECT_EQ(stats.count(), engine::FrameStats::kCapacity);
  // A late 99 ms frame that displaced an earlier one would show here.
  EXPECT_EQ(stats.Max(), 1);
}

}  // namespace
