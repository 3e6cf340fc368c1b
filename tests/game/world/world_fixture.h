#pragma once
// A small game world for the enemy and world tests: the main camera (size 3, at z = -10) over a
// stand-in player car at the origin, a game controller and a level tracker that are never
// started (their objects stay switched off, so only their fields and calls are live), the pools
// the world asks for, filled from the game's own templates, and the three spawners under their
// manager.
//
//   Build(3001);          // scene 3001 of the 3000-3099 range
//   SaveLevel(10);        // what the enemies and the spawner read
//   Play();               // GameManager::CheckGameStart() holds
//   enemyRefresh->StartRefresh();
//   StepSeconds(5);
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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
#include "support/headless_test.h"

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

// The game's enemy of TYPE; one that does not CHASE has no force and no turn. Without health it
// is the hand-made car.
inline engine::Template TestEnemy(EnemyType type, bool withHealth = true, bool chase = true) {
  if (!withHealth) return [=](engine::Scene& s) { return MakeEnemy(s, type, false, chase); };
  return [=](engine::Scene& s) {
    SceneObject* enemy = EnemyTemplate(type)(s);
    if (!chase) {
      auto* behavior = enemy->GetComponent<EnemyBehavior>();
      behavior->defaultmoveSpeed = behavior->defaultturnSpeed = 0;
    }
    return enemy;
  };
}

// The game's bullet, held where it is placed.
inline engine::Template StillBullet() {
  return [](engine::Scene& s) {
    SceneObject* bullet = BulletTemplate()(s);
    bullet->GetComponent<BulletControl>()->speed = 0;
    return bullet;
  };
}

// The pools the world asks for, each growing from a small start. Enemies CHASE unless told not to.
inline std::vector<PoolInfo> WorldPools(bool chase = true) {
  return {
      {std::string(GameConst::enemy_PoolName), TestEnemy(EnemyType::NORMAL, true, chase), 6, false},
      {std::string(GameConst::fbienemy_PoolName), TestEnemy(EnemyType::FBI, true, chase), 3, false},
      {std::string(GameConst::flyenemy_PoolName), TestEnemy(EnemyType::FLYINGAQUAD, true, chase), 3, false},
      {std::string(GameConst::expolsion_PoolName), ExplosionTemplate(), 4, false},
      {std::string(GameConst::bullet_PoolName), StillBullet(), 2, false},
      {std::string(GameConst::refresh_coin_PoolName), GoodsTemplate(GoodsType::COIN), 8, false},
      {std::string(GameConst::refresh_boom_PoolName), GoodsTemplate(GoodsType::BOOM), 2, false},
      {std::string(GameConst::refresh_liquor_PoolName), GoodsTemplate(GoodsType::LIQUOR), 2, false},
      {std::string(GameConst::refresh_shield_PoolName), GoodsTemplate(GoodsType::SHIELD), 2, false},
      {std::string(GameConst::refresh_gasoline_PoolName), GoodsTemplate(GoodsType::GASOLINE), 2, false},
      {std::string(GameConst::background_PoolName), GroundTileTemplate(), 9, false},
  };
}

class WorldTest : public testing_support::HeadlessTest {
 protected:
  // Loads scene INDEX with the world in it, filled pools (POOLLIST, by default WorldPools()) and
  // initialised spawners, and runs one frame so that every Start has run.
  void Build(int index, std::vector<PoolInfo> poolList = WorldPools()) {
    engine::Engine::Instance().RegisterScene(index, "World", [this](engine::Scene& s) {
      SceneObject* cam = s.CreateObject("Main Camera");
      cam->tag = std::string(GameConst::maincamera_Tag);
      cam->transform()->SetPosition(Vec3(0, 0, -10));
      camera = cam->AddComponent<engine::Camera>();
      camera->orthographicSize = 3;

      player = s.CreateObject("PlayerCar");
      player->tag = std::string(GameConst::player_Tag);

      SceneObject* controller = s.CreateObject("GameManager");
      controller->SetActive(false);
      gm = controller->AddComponent<GameManager>();
      gm->mainCamera = camera;
      gm->player = player;

      SceneObject* tracker = s.CreateObject("LevelManager");
      tracker->SetActive(false);
      levels = tracker->AddComponent<LevelManager>();

      pools = s.CreateObject("PoolMgr")->AddComponent<PoolMgr>();

      SceneObject* spawners = s.CreateObject("Refresh");
      refreshes = spawners->AddComponent<RefreshManager>();
      enemyRefresh = spawners->AddComponent<EnemyRefresh>();
      coinRefresh = spawners->AddComponent<CoinRefresh>();
      obstacleRefresh = spawners->AddComponent<ObstacleRefresh>();
      refreshes->refreshes = {enemyRefresh, coinRefresh, obstacleRefresh};
    });
    engine::Engine::Instance().LoadScene(index);
    pools->poolInfo = std::move(poolList);
    pools->Init();
    refreshes->Initialize();
    engine::HeadlessPlatform::Step(1);
  }

  void Play(bool on = true) { gm->isStart = on; }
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

  engine::Camera* camera = nullptr;
  SceneObject* player = nullptr;
  GameManager* gm = nullptr;
  LevelManager* levels = nullptr;
  PoolMgr* pools = nullptr;
  RefreshManager* refreshes = nullptr;
  EnemyRefresh* enemyRefresh = nullptr;
  CoinRefresh* coinRefresh = nullptr;
  ObstacleRefresh* obstacleRefresh = nullptr;
};

}  // namespace game::world_test
