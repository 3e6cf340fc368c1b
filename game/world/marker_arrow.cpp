#include "game/world/marker_arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace game {

// The marker is a child of its enemy, so the way to the enemy is minus its local position, and a
// local turn towards it points the arrow there in the world too, however the enemy heads.
void MarkerArrow::LateUpdate() {
  engine::Transform* self = transform();
  if (!self->parent()) return;
  const engine::Vec3 at = self->localPosition();
  const float length = std::sqrt(at.x * at.x + at.y * at.y);
  if (length < 1e-5f) return;  // on its enemy: no way to point
  // The turn about z that takes up (+y) onto the direction (-at), from its cosine and sine by the
  // half-angle formulas: two square roots instead of an arc tangent and a sine and cosine, for
  // every marker every frame.
  const float c = -at.y / length, s = at.x / length;
  const float w = std::sqrt(std::max(0.f, (1 + c) * 0.5f));
  const float z = std::copysign(std::sqrt(std::max(0.f, (1 - c) * 0.5f)), s);
  self->SetLocalRotation(engine::Quat(w, 0, 0, z));
}

}  // namespace game
