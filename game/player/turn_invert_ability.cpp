/*
 * Sets the car's turnInvert flag when the ability starts and clears it at time-out.
 */
#include "game/player/turn_invert_ability.h"

#include "game/player/car_behavior.h"

namespace game {

void TurnInvertAbility::Initialize() {
  carBehavior->turnInvert = true;
  Ability::Initialize();
}

void TurnInvertAbility::AbilityTimeOut() {
  carBehavior->turnInvert = false;
  RemoveAbility();
}

}  // namespace game
