#pragma once
// The chosen expression skin; saved in "Expression.json".
#include <cstdint>

namespace game {

struct Expression {
  int32_t expression = 0;  // index 0 to 4: its SkinID minus 16, also its ResourceDir value

  friend bool operator==(const Expression&, const Expression&) = default;
};

}  // namespace game
