#include "game/world/marker_arrow.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace game {

void MarkerArrow::LateUpdate() {
  engine::Transform* self = transform();
  const engine::Transform* enemy = self->parent();
  if (!enemy) return;
  const engine::Vec3 to = enemy->position() - self->position();
  if (std::abs(to.x) < 1e-5f && std::abs(to.y) < 1e-5f) return;  // on its enemy: no way to point
  // Heading 0 is up (+y); angles grow anticlockwise.
  const float deg = std::atan2(to.y, to.x) * engine::kRad2Deg - 90.f;
  self->SetRotation(engine::Euler(0, 0, deg));
}

}  // namespace game
