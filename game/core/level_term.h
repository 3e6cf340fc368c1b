#pragma once
// One goal kind's pass count; "LevelTerm.json" holds a list of them, kinds 1 to 5 in order.
#include <cstdint>

namespace game {

struct LevelTerm {
  int32_t LevelType = 0;   // a LevelType value, 1 to 5
  int32_t LevelCount = 0;  // levels of that kind passed so far

  friend bool operator==(const LevelTerm&, const LevelTerm&) = default;
};

}  // namespace game
