/*
 * Eases the car's MoveSpeed up to 1.5 times its starting value and back, one smoothing step per
 * LateUpdate.
 */
#include "game/player/speedup_ability.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/player/car_behavior.h"

namespace game {

void SpeedupAbility::Initialize() {
  defaultSpeed = currentSpeed = carBehavior->MoveSpeed;
  targetSpeed = carBehavior->MoveSpeed * 1.5f;
  Ability::Initialize();
}

void SpeedupAbility::Start() { carBehavior->isSpeed = true; }

void SpeedupAbility::LateUpdate() {
  currentSpeed = engine::SmoothDamp(currentSpeed, targetSpeed, velocity, 0.6f, engine::Time::deltaTime());
  carBehavior->MoveSpeed = currentSpeed;
  // Reaching the boosted speed also satisfies Approximately, so speedupOver holds removal back
  // until the way down is finished.
  if (speedupOver && engine::Approximately(currentSpeed, targetSpeed)) RemoveAbility();
}

void SpeedupAbility::AbilityTimeOut() {
  targetSpeed = defaultSpeed;
  speedupOver = true;
  carBehavior->isSpeed = false;
}

}  // namespace game
