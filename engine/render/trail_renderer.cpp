#include "engine/render/trail_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/effect_animator.h"
#include "engine/render/mesh_pass.h"

namespace engine {

void TrailRenderer::Sample(float dt) {
  for (int i = 0; i < count_; ++i) points_[size_t((head_ - i + kMaxPoints) % kMaxPoints)].age += dt;
  while (count_ > 0 && point(count_ - 1).age > time) --count_;
  const Vec3 here = transform()->position();
  if (count_ > 0 && glm::distance(point(0).position, here) < minVertexDistance) {
    // Keep the head on the object so the ribbon ends under it.
    points_[size_t(head_)].position = here;
    return;
  }
  head_ = (head_ + 1) % kMaxPoints;
  points_[size_t(head_)] = {here, 0.f};
  if (count_ < kMaxPoints) ++count_;
}

void TrailRenderer::OnEnable() {
  count_ = 0;
  scene()->GetSystem<EffectAnimator>()->Add(this);
}

void TrailRenderer::OnDisable() {
  if (auto* animator = scene()->FindSystem<EffectAnimator>()) animator->Remove(this);
}

void TrailRenderer::Draw(DrawContext& frame) {
  if (frame.perspective) {
    frame.meshes.AddTrail(*this);
    return;
  }
  auto [uv, slot] = PictureOrPlain(sprite, TextureSlot::Solid);
  // Only the picture's middle row is used, the same on every segment, so no seams show where
  // segments meet; its width gives the trail's profile.
  uv.v0 = uv.v1 = (uv.v0 + uv.v1) * 0.5f;
  for (int i = 0; i + 1 < count_; ++i) {
    const Point &a = point(i), &b = point(i + 1);
    const Vec2 pa(a.position), pb(b.position);
    const Vec2 along = pb - pa;
    const float len = glm::length(along);
    if (len < 1e-5f) continue;
    const Vec2 side = Vec2(-along.y, along.x) / len * (width * 0.5f);
    // The picture's height runs along the trail, its width across.
    const Vec2 corners[4] = {pa + side, pa - side, pb - side, pb + side};
    Color col = color;
    col.a *= 1.f - Clamp01(a.age / time);
    frame.world.AddQuad(0, sortingOrder, corners, uv, col, slot);
  }
}

}  // namespace engine
