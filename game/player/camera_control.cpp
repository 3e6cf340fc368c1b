/*
 * Shakes the camera on request, unless the player's saved settings ask for reduced motion.
 */
#include "game/player/camera_control.h"

#include "engine/tween/tween.h"
#include "game/flow/player_settings.h"

namespace game {

void CameraControl::Shake() {
  if (PlayerSettings::Load().ReducedMotion) return;
  engine::Tweens::ShakePosition(transform(), 0.6f, 0.6f, 16, 10, false, true);
}

}  // namespace game
