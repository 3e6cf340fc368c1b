#pragma once
// Liquor: steering is mirrored left to right until the countdown runs out.
#include "game/player/ability.h"

namespace game {

class TurnInvertAbility : public Ability {
 public:
  void Initialize() override;
  void AbilityTimeOut() override;
};

}  // namespace game
