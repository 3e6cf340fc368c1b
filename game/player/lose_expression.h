#pragma once
// The lose face left where the player's run ended: taken from the "LoseExpression" pool and handed
// back after `duration` seconds. The template sets expression_Image (and duration if not 2 s).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/game_timer.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class LoseExpression : public engine::Component {
 public:
  engine::Image* expression_Image = nullptr;
  float duration = 2;  // seconds

  // Takes a face from the pool at POS, unrotated, showing EXP (nothing when the pool is empty).
  static void ShowExpression(engine::Sprite* exp, engine::Vec3 pos);
  void SetExpression(engine::Sprite* exp);
  void DestoryExpression();

  void OnEnable() override;
  void OnDisable() override;

 private:
  GameTimer::Handle timer_;
};

}  // namespace game
