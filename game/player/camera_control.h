#pragma once
// On the main camera: the shake at a death.
#include "engine/core/component.h"

namespace game {

class CameraControl : public engine::Component {
 public:
  // 0.6 s, strength 0.6, vibrato 16, randomness 10, no snapping, fading out.
  void Shake();
};

}  // namespace game
