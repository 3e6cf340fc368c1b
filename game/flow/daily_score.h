#pragma once
// What a daily chase attempt scored: the seconds it survived, then the coins it took.
namespace game {

struct DailyScore {
  double seconds = 0;
  int coins = 0;
  bool operator<(const DailyScore& o) const { return seconds != o.seconds ? seconds < o.seconds : coins < o.coins; }
  bool operator==(const DailyScore&) const = default;
};

}  // namespace game
