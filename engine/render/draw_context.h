#pragma once
// What a drawable adds its picture to during one frame's Prepare.
#include <utility>

#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"

namespace engine {

class MeshPass;
class UiRenderer;

struct DrawContext {
  SpriteBatch& world;   // world units, under the main camera
  SpriteBatch& screen;  // screen pixels from the lower-left corner, over the world
  MeshPass& meshes;     // lit 3D, drawn first under a perspective camera
  UiRenderer& ui;       // lays out widgets into `world` or `screen`
  bool perspective;     // the main camera is a perspective one: ribbons lie in 3D
  Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0};  // under a perspective camera particles face it
};

// A picture's texture rectangle in the atlas, or `plain` (a disc, a flat colour) without one.
inline std::pair<QuadUv, TextureSlot> PictureOrPlain(const Sprite* s, TextureSlot plain) {
  if (!s || !s->inAtlas) return {QuadUv{}, plain};
  return {QuadUv{s->u0, s->v0, s->u1, s->v1}, TextureSlot::Atlas};
}

}  // namespace engine
