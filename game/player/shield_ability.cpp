/*
 * Switches the car's shield child on when the ability starts and off again when it is removed or
 * times out.
 */
#include "game/player/shield_ability.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/core/game_const.h"

namespace game {

void ShieldAbility::Initialize() {
  shieldTF = FindChild(transform(), GameConst::shield_Tag);
  // Builds with NDEBUG drop the assert; the null checks then let the ability run without its
  // picture.
  assert(shieldTF && "the car template needs a child named Shield");
  if (shieldTF) shieldTF->gameObject()->SetActive(true);
  Ability::Initialize();
}

void ShieldAbility::RemoveAbility() {
  if (shieldTF) shieldTF->gameObject()->SetActive(false);
  Ability::RemoveAbility();
}

void ShieldAbility::AbilityTimeOut() {
  if (shieldTF) shieldTF->gameObject()->SetActive(false);
  RemoveAbility();
}

}  // namespace game
