#pragma once
// Gasoline: the thrust eases up to 1.5 × what it was, holds while the countdown runs, then eases
// back and the component removes itself once it is back. Smoothing: critically damped, 0.6 s.
#include "game/player/ability.h"

namespace game {

class SpeedupAbility : public Ability {
 public:
  float defaultSpeed = 0;  // thrust before the boost
  float currentSpeed = 0;  // the smoothed thrust
  float targetSpeed = 0;   // the thrust being approached
  float velocity = 0;      // smoothing state
  bool speedupOver = false;

  void Initialize() override;
  void Start() override;
  void LateUpdate() override;
  void AbilityTimeOut() override;
};

}  // namespace game
