#pragma once
// How a daily chase attempt ranks: the seconds survived, then the coins taken.

namespace game {

struct DailyScore {
  double seconds = 0;
  int coins = 0;
  bool operator<(const DailyScore& o) const { return seconds != o.seconds ? seconds < o.seconds : coins < o.coins; }
  bool operator==(const DailyScore&) const = default;
};

}  // namespace game
