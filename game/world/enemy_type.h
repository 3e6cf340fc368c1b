#pragma once
// The kind of an enemy car, carried by its template; it picks the FBI speed-up and the flying
// enemy's health. Stored as its integer value.
#include <cstdint>

namespace game {

enum class EnemyType : int32_t {
  NULL_ = 0,        // NULL, renamed: NULL is a macro in C++
  NORMAL = 1,       // pool "Enemy"
  FBI = 2,          // pool "FBIEnemy", levels 10, 20, 30, ...
  FLYINGAQUAD = 3,  // pool "FlyEnemy", levels 15, 25, 35, ...
};

}  // namespace game
