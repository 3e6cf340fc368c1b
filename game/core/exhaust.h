#pragma once
// The chosen exhaust skin; saved in "Exhaust.json".
#include <cstdint>

namespace game {

struct Exhaust {
  int32_t exhaust = 0;  // the SkinID value itself, 21 to 26

  friend bool operator==(const Exhaust&, const Exhaust&) = default;
};

}  // namespace game
