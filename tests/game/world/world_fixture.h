#pragma once
// The game scene for the enemy and world tests, as the game builds it, the tutorial behind us.
// Before Play() no run has started: the player car waits off at the origin and nothing spawns.
// Play() starts a run as a player does and parks the car, with every spawner stopped, so that
// a test starts the one it watches. A test may change the game's pool list before the pools
// fill (HeldEnemies: the game's enemies, standing where placed).
//
//   Build();              // the first frame has run
//   SaveLevel(10);        // what the run, the enemies and the spawner read
//   Play();               // GameManager::CheckGameStart() holds
//   enemyRefresh->StartRefresh();
//   StepSeconds(5);
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_const.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/core/pool_mgr.h"
#include "game/core/pool_object.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/bullet_control.h"
#include "game/scene/templates.h"
#include "game/world/back_ground.h"
#include "game/world/coin_refresh.h"
#include "game/world/enemy_behavior.h"
#include "game/world/enemy_collision.h"
#include "game/world/enemy_health.h"
#include "game/world/enemy_refresh.h"
#include "game/world/goods.h"
#include "game/world/obstacle_refresh.h"
#include "game/world/refresh_manager.h"
#include "game/player/car_behavior.h"
#include "support/game_scene_fixture.h"

namespace game::world_test {

using engine::SceneObject;
using engine::Vec3;

// An enemy car made by hand, for what the game's template cannot be: an enemy without health
// (which the game never has) or one with parts a test adds. Tag, body, collider, the enemy
// components and the warning marker child. A car that does not CHASE stays where placed.
inline SceneObject* MakeEnemy(engine::Scene& s, EnemyType type, bool withHealth = true, bool chase = true) {
  SceneObject* root = s.CreateObject("EnemyCar");
  root->tag = std::string(GameConst::enemy_Tag);
  root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{.mass = 1, .linearDrag = 8, .angularDrag = 6});
  root->AddComponent<engine::BoxCollider2D>(engine::Vec2(0.34f, 0.6f));
  auto* behavior = root->AddComponent<EnemyBehavior>();
  behavior->Type = type;
  if (!chase) behavior->defaultmoveSpeed = behavior->defaultturnSpeed = 0;
  if (withHealth) root->AddComponent<EnemyHealth>();
  root->AddComponent<EnemyCollision>();
  s.CreateObject("EnemyTip", root)->SetActive(false);
  return root;
}

// The game's enemy template as it is, or standing still where placed: no force and no turn.
inline engine::Template Held(engine::Template enemy) {
  return [enemy](engine::Scene& s) {
    SceneObject* car = enemy(s);
    auto* behavior = car->GetComponent<EnemyBehavior>();
    behavior->defaultmoveSpeed = behavior->defaultturnSpeed = 0;
    return car;
  };
}

// A change to the game's pool list, made before the pools fill.
using PoolChange = std::function<void(std::vector<PoolInfo>&)>;

inline PoolInfo& PoolEntry(std::vector<PoolInfo>& list, std::string_view name) {
  for (PoolInfo& info : list)
    if (info.poolName == name) return info;
  ADD_FAILURE() << "no pool " << name;
  return list.front();
}

// Every enemy kind of the game, standing where placed.
inline void HeldEnemies(std::vector<PoolInfo>& list) {
  for (std::string_view name : {GameConst::enemy_PoolName, GameConst::fbienemy_PoolName, GameConst::flyenemy_PoolName})
    PoolEntry(list, name).prefab = Held(PoolEntry(list, name).prefab);
}

class WorldTest : public testing_support::GameSceneTest {
 protected:
  // Loads the game scene, its pools changed by CHANGE, and runs one frame so that every Start has run.
  void Build(const PoolChange& change = {}) {
    SkipTutorial();
    LoadGameScene(kDefaultSeed, [change](engine::Scene& s) {
      if (change) change(s.FindObjectOfType<PoolMgr>()->poolInfo);
    });
    gm = &GameSceneTest::gm();
    player = gm->player;
    coinRefresh = Find<CoinRefresh>();
    obstacleRefresh = Find<ObstacleRefresh>();
  }

  // A run started and its play begun as a player does it, then the car parked at the origin and
  // every spawner stopped and emptied.
  void Play() {
    StartRun();
    auto* driving = player->GetComponent<CarBehavior>();
    driving->MoveSpeed = driving->TurnSpeed = 0;
    refreshes->StopCoroutineAll();
    refreshes->ReceiveAll();
  }
  void SaveLevel(int level) { LocalSave::Write(GameConst::FileName_LocalLevel, LocalLevel{level, 0, 0}); }
  // Runs frames until SECONDS of game time have passed, and one more so that a wait due exactly
  // then has been resumed.
  static void StepSeconds(float seconds) { engine::HeadlessPlatform::Step(int(std::ceil(seconds * 60)) + 1); }

  // Moves the view (and so the spawners' centre) and the player car together.
  void MoveViewTo(Vec3 p) {
    player->transform()->SetPosition(Vec3(p.x, p.y, 0));
    camera->transform()->SetPosition(Vec3(p.x, p.y, -10));
  }
  void ViewCorners(Vec3& bl, Vec3& tr) const { RefreshBase::ViewCorners(*camera, bl, tr); }

  static bool InPool(const SceneObject* o) { return o->GetComponent<PoolObject>()->IsPooled && !o->activeSelf(); }
  static SceneObject* Tip(SceneObject* enemy) { return enemy->transform()->Find("EnemyTip")->gameObject(); }

  SceneObject* player = nullptr;
  GameManager* gm = nullptr;
  CoinRefresh* coinRefresh = nullptr;
  ObstacleRefresh* obstacleRefresh = nullptr;
};

}  // namespace game::world_test
