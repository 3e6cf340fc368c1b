#pragma once
// The goal kind of a level. Saved as its integer value, so the numbers never change.
#include <cstdint>

namespace game {

enum class LevelType : int32_t {
  NULL_ = 0,  // NULL, renamed: NULL is a macro in C++
  CollectCoin = 1,
  SurviveTime = 2,
  DestoryCar = 3,
  DestoryCarTenMin = 4,
  SpeedupTime = 5,
};

}  // namespace game
