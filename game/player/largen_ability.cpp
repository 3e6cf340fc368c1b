#include "game/player/largen_ability.h"

#include "engine/core/transform.h"
#include "game/player/car_behavior.h"

namespace game {

void LargenAbility::Initialize() {
  duration = 5;
  Grow();
  Ability::Initialize();
}

void LargenAbility::Grow() {
  orignalScale = transform()->localScale();
  tween_ = engine::Tweens::Scale(transform(), orignalScale * rate, animationDuration);
  grown_ = true;
  carBehavior->invincible = true;
}

void LargenAbility::AbilityTimeOut() {
  tween_.Kill();
  tween_ = engine::Tweens::Scale(transform(), orignalScale, animationDuration);
  tween_.OnComplete([this] {
    grown_ = false;
    carBehavior->invincible = false;
    RemoveAbility();
  });
}

void LargenAbility::CancleAbility() {
  // Without this a car reset while large would keep the larger size for good.
  tween_.Kill();
  if (grown_) transform()->SetLocalScale(orignalScale);
  grown_ = false;
  Ability::CancleAbility();
}

// A tween outliving the component would call back into freed memory.
void LargenAbility::OnDestroy() { tween_.Kill(); }

}  // namespace game
