#pragma once
// Ends the player car (game-over event, an explosion on a death, car switched off) and offers a
// blink that shows the car's picture on and off for a while.
//
// The car template sets skinTransform (the picture child) and optionally the three durations.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
}

namespace game {

class CarHealth : public engine::Component {
 public:
  engine::Transform* skinTransform = nullptr;
  float invisibleDuration = 0.2f;  // seconds hidden per blink
  float visibleDuration = 0.15f;   // seconds shown per blink
  float invincibleDuration = 3;    // seconds the blink lasts

  // ISDEATH: crashed on the last life (true) or the run was left (false).
  void DestoryCar(bool isdeath);
  // Sends Game_GameOver with [bool isdeath].
  void SendGameOverMsg(bool isdeath);
  // Starts the blink; only the picture changes, the car is not made invincible.
  void StartInvincibleEffect();

  // A car switched off mid-blink shows its picture again.
  void OnDisable() override;

 private:
  engine::Routine InvincibleEffect();
};

}  // namespace game
