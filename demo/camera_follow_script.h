#pragma once
// Keeps the game camera behind and above the player's car, easing its height (and, when asked,
// its yaw) towards the car's, and looking at it.
#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace demo {

class CameraFollowScript : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float distance = 10;
  float height = 5;
  float heightDamping = 2;
  float rotationDamping = 3;
  bool includeRotationFollow = false;

  void LateUpdate() override;
};

}  // namespace demo
