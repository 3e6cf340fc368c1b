#pragma once
// Largen: the car grows to rate × its scale and is invincible for 5 s (whatever time is granted),
// then shrinks back and the ability ends when the shrink completes. Nothing in the game grants it.
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/player/ability.h"

namespace game {

class LargenAbility : public Ability {
 public:
  float rate = 1.5f;
  float animationDuration = 0.6f;  // seconds, each way
  engine::Vec3 orignalScale{1};

  void Initialize() override;
  void AbilityTimeOut() override;
  // Also stops a grow or shrink in progress and puts the car back to its own size.
  void CancleAbility() override;
  void OnDestroy() override;

 private:
  void Grow();
  engine::TweenHandle tween_;
  bool grown_ = false;  // the car is not at orignalScale
};

}  // namespace game
