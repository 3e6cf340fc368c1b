#include "engine/render/trail_renderer.h"

#include "engine/core/scene_object.h"

namespace engine {

void TrailRenderer::Sample(float dt) {
  for (int i = 0; i < count_; ++i) points_[size_t((head_ - i + kMaxPoints) % kMaxPoints)].age += dt;
  while (count_ > 0 && point(count_ - 1).age > time) --count_;
  const Vec2 here(transform()->position());
  if (count_ > 0 && glm::distance(point(0).position, here) < minVertexDistance) {
    // Keep the head on the object so the ribbon ends under it.
    points_[size_t(head_)].position = here;
    return;
  }
  head_ = (head_ + 1) % kMaxPoints;
  points_[size_t(head_)] = {here, 0.f};
  if (count_ < kMaxPoints) ++count_;
}

}  // namespace engine
