#pragma once
// An enemy car's health and death. Health is restored on every activation (the flying enemy is
// tougher on levels 25, 35, 45, ...). A death leaves an explosion, sends Enemy_Death with the
// enemy's object (the spawner hands it back to its pool in that call) and, unless the enemy
// destroyed itself, counts toward the DestoryCar / DestoryCarTenMin goals.
//
// The enemy template may set DefaultHealth.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class EnemyHealth : public engine::Component {
 public:
  int DefaultHealth = 3;
  int curHealth = 0;

  // SELFDESTRUCTION: crashed to death against other enemies, or rammed by a player car that died too.
  void DestoryCar(bool selfdestruction);
  void SendDeathMessage();
  // One point less; at 0 the car destroys itself.
  void HealthDecrease();

  // The flying enemy's health for saved level L when L − 15 is a multiple of 10: CURRENT for L from
  // 6 to 24, 6 for 25..34, 7 for 35..44, 8 otherwise; CURRENT for every other L.
  static int FlyingHealth(int level, int current);

  void OnEnable() override;

 private:
  engine::Routine SetCurHealth();
};

}  // namespace game
