#include "demo/camera_follow_script.h"

#include <cmath>

#include "demo/game_master_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace demo {

namespace {

// From a towards b along the shorter way round, in degrees; t clamped to 0..1.
float LerpAngle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return a + delta * engine::Clamp01(t);
}

}  // namespace

void CameraFollowScript::LateUpdate() {
  if (!target) {
    if (engine::SceneObject* player = scene()->FindWithTag(GameMasterLoop::kPlayerTag)) target = player->transform();
    return;
  }
  const float dt = engine::Time::deltaTime();
  const float yaw = LerpAngle(transform()->eulerAngles().y, target->eulerAngles().y, rotationDamping * dt);
  const float h =
      glm::mix(transform()->position().y, target->position().y + height, engine::Clamp01(heightDamping * dt));
  const engine::Vec3 back =
      includeRotationFollow ? engine::Euler(0, yaw, 0) * engine::Vec3(0, 0, 1) : engine::Vec3(0, 0, 1);
  engine::Vec3 p = target->position() - distance * back;
  p.y = h;
  const engine::Vec3 look = target->position() - p;
  if (glm::length(look) < 1e-4f) {
    transform()->SetPosition(p);
    return;
  }
  transform()->SetPositionAndRotation(p, glm::quatLookAtLH(glm::normalize(look), engine::Vec3(0, 1, 0)));
}

}  // namespace demo
