#pragma once
// Turns an enemy's warning marker so that its arrow points at the enemy (its parent), whichever
// way the enemy itself is heading: the marker sits between the view's centre and the enemy, so
// the arrow points out past the screen's edge at the chaser.
#include "engine/core/component.h"

namespace game {

class MarkerArrow : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace game
