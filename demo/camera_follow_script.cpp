#include "demo/camera_follow_script.h"

#include <algorithm>

#include "demo/game_master_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics3d/physics3d_world.h"

namespace demo {

namespace {

// From a towards b along the shorter way round, in degrees; t clamped to 0..1.
float LerpAngle(float a, float b, float t) { return a + engine::DeltaAngle(a, b) * engine::Clamp01(t); }

}  // namespace

void CameraFollowScript::LateUpdate() {
  if (!target) {
    if (engine::SceneObject* player = scene()->FindWithTag(GameMasterLoop::kPlayerTag)) target = player->transform();
    return;
  }
  const float dt = engine::Time::deltaTime();
  // The height eases from where the follow put the camera, not from where a wall pulled it in.
  if (!placed_) followHeight_ = transform()->position().y;
  placed_ = true;
  const float yaw = LerpAngle(transform()->eulerAngles().y, target->eulerAngles().y, rotationDamping * dt);
  followHeight_ = glm::mix(followHeight_, target->position().y + height, engine::Clamp01(heightDamping * dt));
  const engine::Vec3 back =
      includeRotationFollow ? engine::Euler(0, yaw, 0) * engine::Vec3(0, 0, 1) : engine::Vec3(0, 0, 1);
  engine::Vec3 p = target->position() - distance * back;
  p.y = followHeight_;
  const engine::Vec3 look = target->position() - p;
  if (glm::length(look) < 1e-4f) {
    transform()->SetPosition(p);
    return;
  }
  const engine::Vec3 at = Unobstructed(p);
  const engine::Vec3 sight = glm::length(target->position() - at) > 1e-4f ? target->position() - at : look;
  transform()->SetPositionAndRotation(at, glm::quatLookAtLH(glm::normalize(sight), engine::Vec3(0, 1, 0)));
}

// A building or wall between the car and the camera would fill the whole picture: the camera
// comes forward along the same line of sight to just in front of it.
engine::Vec3 CameraFollowScript::Unobstructed(engine::Vec3 wanted) const {
  const engine::Vec3 eye = target->position() + engine::Vec3(0, lookHeight, 0);
  engine::RaycastHit3D hit;
  const auto* world = scene()->GetSystem<engine::Physics3DWorld>();
  if (!world->Raycast(eye, wanted, hit, true)) return wanted;
  const engine::Vec3 along = wanted - eye;
  const float length = glm::length(along);
  const float reach = std::max(0.f, hit.fraction * length - wallClearance);
  return eye + along / length * reach;
}

}  // namespace demo
