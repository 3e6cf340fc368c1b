#pragma once
// Makes an enemy car chase the player car: every frame it turns a fraction of the way towards the
// player, every physics step it pushes along its own nose (local +y). The FBI car is faster and
// more agile on every tenth level, from the saved level progress. Nothing happens while
// GameManager::CheckGameStart() is false.
//
// The enemy template sets Type and, if it wants other values, defaultmoveSpeed / defaultturnSpeed.
// The object needs a Rigidbody2D (Car_Body is taken from it on every activation). `player` is the
// game controller's player car, taken before the first frame.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/local_level.h"
#include "game/world/enemy_type.h"

namespace engine {
class Rigidbody2D;
class SceneObject;
}  // namespace engine

namespace game {

class EnemyBehavior : public engine::Component {
 public:
  float defaultmoveSpeed = 35;  // forward force restored on every activation
  float defaultturnSpeed = 2;   // turn rate restored on every activation
  float turnSpeed = 2;          // fraction of the remaining turn closed per second
  float moveSpeed = 32;         // forward force (force units)
  EnemyType Type = EnemyType::NULL_;
  engine::SceneObject* player = nullptr;
  engine::Rigidbody2D* Car_Body = nullptr;

  // Heads towards the player: slerps the rotation by turnSpeed × frame time towards the bearing
  // (in the plane, as an angle).
  void Turn();
  // The forward force (0, moveSpeed) in the body's frame for this physics step.
  void Move();

  // The saved level progress ("LocalLevel.json"), or absent, as it was when this activation first
  // asked: the speed and the health set-up at switch-on share one read. EnemyHealth reads it
  // through here too. Never allocates.
  std::optional<LocalLevel> SavedLevel();

  // The FBI speed factor for saved level L: 1 + (L / 10) / 20 below 50, else 1.25; 1 when L is
  // not a multiple of 10.
  static float FbiFactor(int level);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  engine::Routine SetSpeend();

  uint64_t turnedVersion_ = ~uint64_t(0);  // the rotation's change count when Turn last set it
  float heading_ = 0;                      // and the heading it set, in radians
  std::optional<LocalLevel> savedLevel_;   // read by this activation's first SavedLevel()
  bool savedLevelRead_ = false;
};

}  // namespace game
