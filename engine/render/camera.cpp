#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

namespace engine {

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  const Transform* t = transform();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  float vx = (s.x / float(Screen::width())) * 2.f - 1.f;
  float vy = (s.y / float(Screen::height())) * 2.f - 1.f;
  Quat r = t->rotation();
  return t->position() + r * Vec3(vx * halfW, vy * halfH, s.z);
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  const Transform* t = transform();
  Vec3 local = glm::inverse(t->rotation()) * (w - t->position());
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return {(local.x / halfW + 1.f) * 0.5f, (local.y / halfH + 1.f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 v = WorldToViewportPoint(w);
  return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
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
