/*
 * Ties an ability's life to a countdown on the same object: Initialize starts it, and removing or
 * cancelling goes through End, which stops the countdown before destroying the component.
 */
#include "game/player/ability.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/core/game_timer.h"
#include "game/core/helper.h"
#include "game/player/car_behavior.h"

namespace game {

void Ability::Awake() { carBehavior = GetComponent<CarBehavior>(); }

void Ability::Initialize() {
  if (duration < 0) return;
  // The base AbilityTimeOut is empty, so a kind that should end with its time has to remove itself
  // there.
  timer = GameTimer::AddTimer(gameObject(), duration, [this] { AbilityTimeOut(); })->handle();
}

void Ability::RemoveAbility() { End(); }

void Ability::CancleAbility() { End(); }

void Ability::End() {
  // A second ending, such as a cancel after a removal, does nothing.
  if (destroyed()) return;
  // A countdown or routine left running would call back into the destroyed ability.
  RemoveTimer();
  StopAllCoroutines();
  scene()->Destroy(this);
}

void Ability::RemoveTimer() {
  if (GameTimer* countdown = timer.get()) countdown->RemoveTimer();
  timer = {};
}

void Ability::IncreaseAbilityDuration(float time) {
  if (Timing* countdown = timer.get()) countdown->AddTime(time);
}

// The same search as Helper's.
engine::Transform* Ability::FindChild(engine::Transform* parent, std::string_view objname) {
  return Helper::FindChild(parent, objname);
}

}  // namespace game
