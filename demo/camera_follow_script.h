#pragma once
// Keeps the game camera behind and above the player's car, easing its height (and, when asked,
// its yaw) towards the car's, and looking at it. Where a building or wall stands between the car
// and that place, the camera comes in front of it on the same line of sight.
#include "engine/core/component.h"
#include "engine/core/math.h"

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
  float lookHeight = 1;          // the point above the car the line of sight starts from
  float wallClearance = 0.6f;    // kept between the camera and a wall it was pulled in front of

  void LateUpdate() override;

 private:
  engine::Vec3 Unobstructed(engine::Vec3 wanted) const;
  float followHeight_ = 0;
  bool placed_ = false;
};

}  // namespace demo
