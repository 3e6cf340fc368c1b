#include "game/player/bullet_control.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_timer.h"
#include "game/core/pool_mgr.h"

namespace game {

void BulletControl::OnEnable() {
  timer = GameTimer::AddTimer(gameObject(), existTime, [this] { TimeOut(); })->handle();
}

// However the bullet leaves play (also the pool's own switch-off right after making it), its
// countdown goes with it instead of lingering as a dead component.
void BulletControl::OnDisable() {
  if (GameTimer* countdown = timer.get()) countdown->RemoveTimer();
}

void BulletControl::Update() {
  engine::Transform* tf = transform();
  tf->SetPosition(tf->position() - tf->up() * (speed * engine::Time::deltaTime()));
}

void BulletControl::TimeOut() { BulletToPool(); }

void BulletControl::BulletToPool() { PoolMgr::Instance()->ReturnObjectToPool(gameObject()); }

void BulletControl::DestoryBullet() {
  if (GameTimer* countdown = timer.get()) countdown->RemoveTimer();
  BulletToPool();
}

}  // namespace game
