#include "game/player/car_weapon.h"

#include <cassert>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "game/flow/sound_manager.h"
#include "game/player/car_behavior.h"

namespace game {

void CarWeapon::Initialize() {
  carBehavior->invincible = true;
  weaponTransforms[0] = FindChild(transform(), GameConst::Weapon_L_Tag);
  weaponTransforms[1] = FindChild(transform(), GameConst::Weapon_R_Tag);
  fireIntervalTime = 0;
  time = 0;
  fireCoroutine = StartCoroutine(Fire(), "Fire");
  Ability::Initialize();
}

// The countdown and the firing routine reach the gun time in the same frame, in either order;
// removing the gun stops the routine, so its end (no more invincibility) is done here too.
void CarWeapon::AbilityTimeOut() {
  if (fireCoroutine) carBehavior->invincible = false;
  RemoveAbility();
}

void CarWeapon::OnDisable() { CancleAbility(); }

void CarWeapon::BulletConfig() {
  SoundManager::Instance()->PlaySoundWithPath(SoundManager::kShoot);
  for (engine::Transform* mount : weaponTransforms) {
    assert(mount && "the car template needs the Weapon_L and Weapon_R mounts");
    if (mount) GenerateBullet(mount->position(), mount->rotation());
  }
}

engine::SceneObject* CarWeapon::GenerateBullet(engine::Vec3 pos, engine::Quat rotation) {
  return PoolMgr::Instance()->GetObjectFromPool(GameConst::bullet_PoolName, pos, rotation);
}

void CarWeapon::GunFire() {
  StopCoroutine(fireCoroutine);
  fireIntervalTime = 0;
  time = 0;
  fireCoroutine = StartCoroutine(Fire(), "Fire");
}

void CarWeapon::GunStop() {
  // Cancelling skips the end of the firing routine, which is what clears invincibility.
  carBehavior->invincible = false;
  CancleAbility();
}

engine::Routine CarWeapon::Fire() {
  BulletConfig();
  while (true) {
    if (!(time < duration)) {
      fireCoroutine = {};
      carBehavior->invincible = false;
      co_return;
    }
    float dt = engine::Time::deltaTime();
    time += dt;
    fireIntervalTime += dt;
    if (fireIntervalTime > interval) {
      BulletConfig();
      fireIntervalTime = 0;
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

}  // namespace game
