#pragma once
// The career's best runs; saved in "CareerBests.json". Each field only ever grows: a run that
// beats one of them raises that one alone.
#include <cstdint>

namespace game {

struct CareerBests {
  int32_t HighestLevel = 0;  // the highest level a run was played at
  int32_t LongestRun = 0;    // whole seconds of the longest run
  int32_t MostCoins = 0;     // coins taken in one run

  friend bool operator==(const CareerBests&, const CareerBests&) = default;
};

}  // namespace game
