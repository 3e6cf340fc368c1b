#pragma once
// A camera looking down its local +z with +y up and +x to the right (a left-handed view).
// Orthographic by default; a perspective camera sees `fieldOfView` degrees from the bottom to the
// top edge of the view. Screen points are pixels from the lower-left corner; their z is the
// distance in front of the camera.
#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height in world units
  bool orthographic = true;
  float fieldOfView = 60;      // degrees, vertical; perspective only
  float nearClipPlane = 0.3f;  // world units in front of the camera; perspective only
  float farClipPlane = 1000;   // world units
  Vec3 backgroundColor{0.1f, 0.1f, 0.12f};

  // Width / height of the screen.
  float aspect() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // (0,0) lower left to (1,1) upper right; z is the distance in front of the camera.
  Vec3 WorldToViewportPoint(Vec3 world) const;

  // World to the camera's own space (x right, y up, z forward).
  glm::mat4 worldToCameraMatrix() const;
  // Camera space to GL clip space for a view of the given aspect. A perspective camera maps the
  // near plane to depth −1 and the far plane to +1.
  glm::mat4 ProjectionMatrix(float aspect) const;

  // The enabled camera tagged "MainCamera" in the active scene, or nullptr.
  static Camera* main();

 private:
  // Half the view's size at distance `depth` in front of the camera.
  Vec2 HalfExtent(float depth) const;
};

}  // namespace engine
