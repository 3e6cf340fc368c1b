#pragma once
// An orthographic camera looking down +z. Screen points are pixels from the lower-left corner;
// their z is the distance in front of the camera.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height in world units
  bool orthographic = true;
  Vec3 backgroundColor{0.1f, 0.1f, 0.12f};

  // Width / height of the screen.
  float aspect() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // (0,0) lower left to (1,1) upper right; z is the distance in front of the camera.
  Vec3 WorldToViewportPoint(Vec3 world) const;

  // The enabled camera tagged "MainCamera" in the active scene, or nullptr.
  static Camera* main();
};

}  // namespace engine
