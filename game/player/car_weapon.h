#pragma once
// The gun ability: while it lasts the car is invincible and both mounts ("Weapon_L", "Weapon_R",
// children of the car at any depth) fire a bullet from the "Bullet" pool every `interval` seconds
// or so, starting at once. Switching the car off cancels it.
#include <array>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/player/ability.h"

namespace game {

class CarWeapon : public Ability {
 public:
  // Left mount, then right mount; filled by Initialize.
  std::array<engine::Transform*, 2> weaponTransforms{};
  float interval = 0.1f;                // seconds between volleys, at least
  float fireIntervalTime = 0;           // seconds since the last volley
  float time = 0;                       // seconds since firing started
  engine::RoutineHandle fireCoroutine;  // empty once firing has ended

  void Initialize() override;
  void AbilityTimeOut() override;
  void OnDisable() override;

  // One bullet from each mount, left then right.
  void BulletConfig();
  engine::SceneObject* GenerateBullet(engine::Vec3 pos, engine::Quat rotation);
  // Restarts firing from the beginning.
  void GunFire();
  // Ends the guns now, invincibility included.
  void GunStop();

 private:
  engine::Routine Fire();
};

}  // namespace game
