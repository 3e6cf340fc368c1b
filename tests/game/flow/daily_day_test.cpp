// The day of a daily chase: one seed for every player on a date, another on the next, and only
// real calendar dates in the form YYYY-MM-DD.
#include "game/flow/daily_day.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DailyDayTest, EveryPlayerGetsTheSameSeedOnADateAndADifferentOneEachDay) {
  std::set<uint64_t> seeds;
  for (const char* date : {"2026-12-25", "2026-12-26", "2026-12-27", "2027-01-01", "2028-02-29"}) {
    auto a = game::DailyDay::Of(date), b = game::DailyDay::Of(date);
    ASSERT_TRUE(a && b) << date;
    EXPECT_EQ(a->seed, b->seed) << date;
    seeds.insert(a->seed);
  }
  EXPECT_EQ(seeds.size(), 5u);
  EXPECT_EQ(game::DailyDay::Of(game::DailyDay::Today().date)->seed, game::DailyDay::Today().seed);
}

TEST(DailyDayTest, OnlyRealDatesInTheDailyFormAreDays) {
  for (const char* bad : {"", "2026-02-30", "2027-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "26-12-2026",
                          "2026/12/26", "2026-12-26x", "abcd-ef-gh", "1969-12-31", "+026-12-26"})
    EXPECT_FALSE(game::DailyDay::Of(bad)) << bad;
}

TEST(DailyDayTest, DaysCountFromTheEpochAcrossMonthsAndLeapYears) {
  EXPECT_EQ(game::DailyDay::Of("1970-01-01")->daysSinceEpoch(), 0);
  EXPECT_EQ(game::DailyDay::Of("2026-12-26")->daysSinceEpoch() - game::DailyDay::Of("2026-11-26")->daysSinceEpoch(), 30);
  EXPECT_EQ(game::DailyDay::Of("2028-03-01")->daysSinceEpoch() - game::DailyDay::Of("2028-02-28")->daysSinceEpoch(), 2);
}

}  // namespace
