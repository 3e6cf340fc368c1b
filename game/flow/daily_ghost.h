#pragma once
// The ghost of the day's best attempt: the player car's picture, translucent, driven along that
// attempt's recorded path in step with the running attempt's clock. It is drawn and nothing
// else — no object of its own, no body, no collider, no random draw — so it cannot change how
// the attempt plays or what its state hash is. Gone once its own attempt ended.
#include "engine/core/color.h"
#include "engine/render/drawable.h"
#include "game/flow/ghost_track.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DailyChase;

class DailyGhost : public engine::Drawable {
 public:
  static constexpr float kAlpha = 0.4f;

  GhostTrack track;
  const DailyChase* chase = nullptr;  // whose run's clock the ghost keeps to

  void Draw(engine::DrawContext& frame) override;

 private:
  // The player car's own picture renderer, found once.
  const engine::SpriteRenderer* CarPicture();

  const engine::SpriteRenderer* carPicture_ = nullptr;
};

}  // namespace game
