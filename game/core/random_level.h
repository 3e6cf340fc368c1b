#pragma once
// The bag of goal kinds drawn for levels after the fifth; saved in "RandomLevel.json".
#include <optional>
#include <vector>

#include "game/core/level_type.h"

namespace game {

struct RandomLevel {
  std::optional<std::vector<LevelType>> Use;  // drawn since the bag was last refilled
  std::optional<std::vector<LevelType>> All;  // the kinds to draw from

  friend bool operator==(const RandomLevel&, const RandomLevel&) = default;
};

}  // namespace game
