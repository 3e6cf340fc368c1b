#pragma once
// A bullet from the "Bullet" pool (tag "Bullet", a trigger collider): flies along its own local -y
// at `speed` and goes back to the pool after `existTime` seconds or when an enemy it hits calls
// DestoryBullet(). The bullet template sets speed / existTime only if it wants other values.
#include "engine/core/component.h"
#include "game/core/game_timer.h"

namespace game {

class BulletControl : public engine::Component {
 public:
  float speed = 10;     // world units per second
  float existTime = 3;  // seconds
  // The lifetime countdown of the current flight; dead while in the pool.
  GameTimer::Handle timer;

  void TimeOut();
  void BulletToPool();
  void DestoryBullet();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace game
