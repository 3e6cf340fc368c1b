/*
 * Turns a sprite into one quad per draw: its rectangle is laid out around the pivot, carried
 * through the object's pose and queued in the frame's world batch.
 */
#include "engine/render/sprite_renderer.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"

namespace engine {

void SpriteRenderer::Draw(DrawContext& frame) {
  const Sprite* s = sprite_;
  if (!s || !s->inAtlas || color.a <= 0) return;
  // Both sides must be positive to count: a size of {2, 0} falls back to the pixel size.
  const bool sized = size.x > 0 && size.y > 0;
  const float w = sized ? size.x : float(s->width) / s->pixelsPerUnit;
  const float h = sized ? size.y : float(s->height) / s->pixelsPerUnit;
  // Puts the pivot at the object's origin: 200 pixels at 100 per unit with pivot 0.5 span -1 to 1.
  const float x0 = -s->pivot.x * w, y0 = -s->pivot.y * h;
  const Vec3 local[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
  // The world placement once for the four corners.
  const Transform::Pose pose = transform()->worldPose();
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = Vec2(pose.TransformPoint(local[i]));
  QuadUv uv{s->u0, s->v0, s->u1, s->v1};
  if (flipX) std::swap(uv.u0, uv.u1);
  frame.world.AddQuad(sortingLayer, sortingOrder, corners, uv, color, TextureSlot::Atlas);
}

}  // namespace engine
