// The shared random source's float range: both bounds reachable, never one past either.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// Seeds whose first draw is the very top and the very bottom of the source's range, found by
// searching; the test checks that they still are before relying on them.
constexpr uint64_t kTopSeed = 19333426;
constexpr uint64_t kBottomSeed = 3054910;

struct RangeCase {
  const char* name;
  float min, max;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class FloatRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FloatRange, ReachesBothBoundsExactlyAndNeverPassesThem) {
  const auto [name, min, max] = GetParam();
  engine::Random::InitState(kTopSeed);
  ASSERT_EQ(engine::Random::value(), 1.f) << "the seed no longer gives the top draw";
  engine::Random::InitState(kTopSeed);
  EXPECT_EQ(engine::Random::Range(min, max), max);
  engine::Random::InitState(kBottomSeed);
  ASSERT_EQ(engine::Random::value(), 0.f) << "the seed no longer gives the bottom draw";
  engine::Random::InitState(kBottomSeed);
  EXPECT_EQ(engine::Random::Range(min, max), min);
  engine::Random::InitState(7);
  for (int i = 0; i < 20000; ++i) {
    float v = engine::Random::Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LE(v, max);
  }
}

// Where min + (max - min) rounds past max, or short of it.
INSTANTIATE_TEST_SUITE_P(Bounds, FloatRange,
                         ::testing::Values(RangeCase{"NegativeRoundsPast", -5.f, -0.7f},
                                           RangeCase{"NegativeRoundsPastAgain", -5.f, -1.6f},
                                           RangeCase{"AcrossZeroRoundsShort", -3.f, 0.6f},
                                           RangeCase{"WideAcrossZeroRoundsShort", -3.3f, 3.1f},
                                           RangeCase{"HugeSpanRoundsPast", -16777218.f, 1.f},
                                           RangeCase{"UnitInterval", 0.f, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreshSeed, DiffersFromCallToCallAndReplaysThroughInitState) {
  std::set<uint64_t> seeds;
  for (int i = 0; i < 8; ++i) seeds.insert(engine::Random::FreshSeed());
  EXPECT_EQ(seeds.size(), 8u) << "two sessions with no --seed would play the same game";
  uint64_t seed = *seeds.begin();
  engine::Random::InitState(seed);
  int first = engine::Random::Range(0, 1 << 30);
  engine::Random::InitState(seed);
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), first);
}

}  // namespace
