#pragma once
// Shield: shows the car's child named "Shield" and lasts (granted with -1) until it absorbs an
// enemy hit (CarCollision calls RemoveAbility) or the car is reset.
#include "game/player/ability.h"

namespace game {

class ShieldAbility : public Ability {
 public:
  engine::Transform* shieldTF = nullptr;  // found on Initialize

  void Initialize() override;
  void RemoveAbility() override;
  void AbilityTimeOut() override;
};

}  // namespace game
