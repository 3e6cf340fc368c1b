#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"

namespace engine {

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

float Camera::playAspect() const { return fixedField() ? fieldAspect : aspect(); }

float Camera::HalfHeight(float viewAspect) const {
  if (fixedField() && viewAspect < fieldAspect) return orthographicSize * (fieldAspect / viewAspect);
  return orthographicSize;
}

Vec2 Camera::HalfExtent(float depth) const {
  const float halfH = orthographic ? HalfHeight(aspect()) : depth * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  return {halfH * aspect(), halfH};
}

void Camera::FieldCorners(float depth, Vec3& leftBottom, Vec3& rightTop) const {
  // The same sums as the screen's corners through ScreenToWorldPoint, so a view without a fixed
  // field gives exactly the bits it always did; a fixed one reads nothing of the screen.
  const Vec2 half = fixedField() ? Vec2(orthographicSize * fieldAspect, orthographicSize) : HalfExtent(depth);
  const Transform* t = transform();
  const Quat r = t->rotation();
  leftBottom = t->position() + r * Vec3(-half.x, -half.y, depth);
  rightTop = t->position() + r * Vec3(half.x, half.y, depth);
}

void Camera::FieldOnScreen(Vec2& min, Vec2& max) const {
  Vec3 leftBottom, rightTop;
  FieldCorners(-transform()->position().z, leftBottom, rightTop);
  const Vec3 a = WorldToScreenPoint(leftBottom), b = WorldToScreenPoint(rightTop);
  min = Vec2(std::min(a.x, b.x), std::min(a.y, b.y));
  max = Vec2(std::max(a.x, b.x), std::max(a.y, b.y));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  const Transform* t = transform();
  const Vec2 half = HalfExtent(s.z);
  float vx = (s.x / float(Screen::width())) * 2.f - 1.f;
  float vy = (s.y / float(Screen::height())) * 2.f - 1.f;
  Quat r = t->rotation();
  return t->position() + r * Vec3(vx * half.x, vy * half.y, s.z);
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  const Transform* t = transform();
  Vec3 local = glm::inverse(t->rotation()) * (w - t->position());
  const Vec2 half = HalfExtent(local.z);
  // A point in the camera's own plane has no place on a perspective screen; it goes to the centre.
  if (half.y == 0) return {0.5f, 0.5f, local.z};
  return {(local.x / half.x + 1.f) * 0.5f, (local.y / half.y + 1.f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 v = WorldToViewportPoint(w);
  return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  return glm::inverse(glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation()));
}

glm::mat4 Camera::ProjectionMatrix(float viewAspect) const {
  if (!orthographic) return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, viewAspect, nearClipPlane, farClipPlane);
  // 2D scenes put their sprites anywhere along z; nothing is clipped by depth.
  const float halfH = HalfHeight(viewAspect), halfW = halfH * viewAspect;
  return glm::ortho(-halfW, halfW, -halfH, halfH, -1000.f, 1000.f);
}

namespace {
Camera* EnabledCamera(const SceneObject& o) {
  for (Component* c : o.components())
    if (auto* camera = dynamic_cast<Camera*>(c); camera && camera->isActiveAndEnabled()) return camera;
  return nullptr;
}
}  // namespace

Camera* Camera::main() {
  Scene* s = Engine::Instance().activeScene();
  if (!s) return nullptr;
  SceneObject* o = s->FindWithTag("MainCamera", [](const SceneObject& o) { return EnabledCamera(o) != nullptr; });
  return o ? EnabledCamera(*o) : nullptr;
}

}  // namespace engine
