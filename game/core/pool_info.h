#pragma once
// One configured pool: what it copies, how many copies it makes at start, and whether it may grow.
#include <cstdint>
#include <string>

#include "engine/core/scene.h"

namespace game {

struct PoolInfo {
  std::string poolName;
  engine::Template prefab;
  int32_t poolSize = 0;
  bool fixedSize = false;  // true: never grows past poolSize
};

}  // namespace game
