#pragma once
// Saved in "LocalLevel.json".
#include <cstdint>

namespace game {

struct LocalLevel {
  int32_t level = 0;      // the level to play next
  int32_t levelType = 0;  // always written as 0, never read
  int32_t nextType = 0;   // that level's LevelType when the level is 6 or higher, else 0

  friend bool operator==(const LocalLevel&, const LocalLevel&) = default;
};

}  // namespace game
