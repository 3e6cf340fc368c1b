/*
 * Moves a ground tile and swaps its sprite; Position() reads the transform itself, not the point
 * stored by SetPosition.
 */
#include "game/world/back_ground.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace game {

engine::Vec3 BackGround::Position() const { return transform()->position(); }

void BackGround::SetPosition(engine::Vec3 p) {
  position = p;
  transform()->SetPosition(p);
}

void BackGround::ChangeSprite(engine::Sprite* sp) {
  if (SR) SR->SetSprite(sp);
}

}  // namespace game
