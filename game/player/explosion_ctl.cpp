#include "game/player/explosion_ctl.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "game/core/pool_mgr.h"

namespace game {

void ExplosionCtl::Awake() { explosion = GetComponentInChildren<engine::ParticleSystem>(true); }

void ExplosionCtl::OnEnable() {
  Play();
  // A routine rather than a free-running delay: one still pending when the pool switches the
  // object off (right after making it) ends there instead of returning it a second time.
  StartCoroutine(ReturnLater(), "DestoryEFX");
}

void ExplosionCtl::Play() {
  assert(explosion && "the explosion template needs a particle system");
  if (explosion) explosion->Play();
}

void ExplosionCtl::DestoryEFX() { PoolMgr::Instance()->ReturnObjectToPool(gameObject()); }

engine::Routine ExplosionCtl::ReturnLater() {
  co_await engine::WaitForSeconds(delay);
  DestoryEFX();
}

}  // namespace game
