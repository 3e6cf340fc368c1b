/*
 * Draws the recorded car by asking the running attempt for its clock, looking up the pose for that
 * second and borrowing the live car's sprite, size and colour.
 */
#include "game/flow/daily_ghost.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_const.h"
#include "game/flow/daily_chase.h"
#include "game/scene/draw_order.h"
#include "game/scene/tuning.h"

namespace game {

// A failed search leaves null and is tried again at the next draw; a found renderer is kept and
// not looked up again.
const engine::SpriteRenderer* DailyGhost::CarPicture() {
  if (carPicture_) return carPicture_;
  engine::SceneObject* car = scene()->FindWithTag(GameConst::player_Tag);
  engine::Transform* skin = car ? car->transform()->Find("Skin") : nullptr;
  carPicture_ = skin ? skin->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  return carPicture_;
}

void DailyGhost::Draw(engine::DrawContext& frame) {
  if (!chase || track.empty()) return;
  const float seconds = chase->runSeconds();
  // Hidden before the run starts and once the recording is over.
  if (seconds < 0 || seconds > track.duration()) return;
  const engine::SpriteRenderer* picture = CarPicture();
  const engine::Sprite* s = picture ? picture->sprite() : nullptr;
  if (!s || !s->inAtlas) return;
  const GhostTrack::Pose pose = track.At(seconds);
  // A renderer with no width of its own falls back to the standard car size.
  const engine::Vec2 size = picture->size.x > 0 ? picture->size : tuning::kCarSize;
  // The pivot lands on the pose: size (1, 2), pivot (0.5, 0.5) and position (3, 4) give a corner
  // at (2.5, 3).
  const engine::Vec2 min = pose.position - s->pivot * size;
  engine::Color tint = picture->color;
  tint.a *= kAlpha;
  // Under the player's own car where the two meet: the player's stays clear to see.
  frame.world.AddRect(picture->sortingLayer, draw_order::kCar - 1, min, min + size,
                      engine::QuadUv{s->u0, s->v0, s->u1, s->v1}, tint, engine::TextureSlot::Atlas, pose.degrees,
                      pose.position);
}

}  // namespace game
