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
  // Width / height of a field of fixed shape that play keeps to, whatever the screen's shape; 0:
  // the field is the whole view. Orthographic only. The field is 2 × orthographicSize high; the
  // view is the smallest of the screen's shape that holds it, so the rest of a wider or taller
  // screen shows the world around the field.
  float fieldAspect = 0;

  // Width / height of the screen.
  float aspect() const;
  // Width / height of the field play keeps to: fieldAspect, or the screen's.
  float playAspect() const;
  // The lower-left and upper-right corners of the field at DEPTH in front of the camera. With no
  // fixed field these are the view's corners.
  void FieldCorners(float depth, Vec3& leftBottom, Vec3& rightTop) const;
  // The field's lower-left and upper-right corners on the screen, in pixels.
  void FieldOnScreen(Vec2& min, Vec2& max) const;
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
  bool fixedField() const { return orthographic && fieldAspect > 0; }
  // Half the view's height for a screen of VIEW_ASPECT: grown past orthographicSize when a fixed
  // field is wider than the screen.
  float HalfHeight(float viewAspect) const;
  // Half the view's size at distance `depth` in front of the camera.
  Vec2 HalfExtent(float depth) const;
};

}  // namespace engine
