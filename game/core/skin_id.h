#pragma once
// Every shop item: 16 car skins, 5 expression skins, 6 exhaust skins. Saved and sent as the
// integer value, so the numbers never change.
#include <cstdint>

namespace game {

enum class SkinID : int32_t {
  Car0 = 0,
  Car1 = 1,
  Car2 = 2,
  Car3 = 3,
  Car4 = 4,
  Car5 = 5,
  Car6 = 6,
  Car7 = 7,
  Car8 = 8,
  Car9 = 9,
  Car10 = 10,
  Car11 = 11,
  Car12 = 12,
  Car13 = 13,
  Car14 = 14,
  Car15 = 15,
  Expression_0 = 16,
  Expression_1 = 17,
  Expression_2 = 18,
  Expression_3 = 19,
  Expression_4 = 20,
  Exhaust0 = 21,
  Exhaust1 = 22,
  Exhaust2 = 23,
  Exhaust3 = 24,
  Exhaust4 = 25,
  Exhaust5 = 26,
};

}  // namespace game
