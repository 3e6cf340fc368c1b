#pragma once
// Marks a copy made by a pool: which pool it belongs to and whether it sits in it now.
#include <string>

#include "engine/core/component.h"

namespace game {

class PoolObject : public engine::Component {
 public:
  std::string PoolName;
  bool IsPooled = false;  // true while in the pool (inactive), false while handed out
};

}  // namespace game
