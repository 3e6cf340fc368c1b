#pragma once
// What a collectable is; the player's contact handler turns it into an event. Stored as its
// integer value.
#include <cstdint>

namespace game {

enum class GoodsType : int32_t {
  NULL_ = 0,  // NULL, renamed: NULL is a macro in C++
  Enemy = 1,
  COIN = 2,      // pool "coin"
  GASOLINE = 3,  // pool "gasoline"
  SHIELD = 4,    // pool "shield"
  LIQUOR = 5,    // pool "liquor"
  BOOM = 6,      // pool "boom"
};

}  // namespace game
