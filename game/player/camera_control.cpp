#include "game/player/camera_control.h"

#include "engine/tween/tween.h"

namespace game {

void CameraControl::Shake() { engine::Tweens::ShakePosition(transform(), 0.6f, 0.6f, 16, 10, false, true); }

}  // namespace game
