#pragma once
// The player-car fixture: the game scene as the game builds it, with a finished tutorial and a
// counter on every bullet the pool makes; the car is the one the game controller took from its
// pool. Every test gets its own data folder and a seeded random source; the engine is shut down
// afterwards.
//
//   Load();        // the car waits off, at the origin
//   SwitchOn();    // as a run start places it: on, at rest, no power left
//   Play();        // and play begins, on an empty road
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "game/core/event_handler.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/pool_info.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/player/bullet_control.h"
#include "game/player/camera_control.h"
#include "game/player/car_behavior.h"
#include "game/player/car_collision.h"
#include "game/player/car_expression.h"
#include "game/player/car_health.h"
#include "game/player/car_skill.h"
#include "game/player/explosion_ctl.h"
#include "game/player/lose_expression.h"
#include "game/scene/templates.h"
#include "game/world/refresh_manager.h"
#include "support/event_recorder.h"
#include "support/game_scene_fixture.h"

namespace game::player_test {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// What the car template is made of, for tests to look at.
struct Car {
  SceneObject* object = nullptr;
  CarBehavior* behavior = nullptr;
  CarCollision* collision = nullptr;
  CarHealth* health = nullptr;
  CarSkill* skill = nullptr;
  CarExpression* expression = nullptr;
  engine::Rigidbody2D* body = nullptr;
  SceneObject* skin = nullptr;
  SceneObject* shield = nullptr;
  SceneObject* weaponL = nullptr;
  SceneObject* weaponR = nullptr;
  SceneObject* bubble = nullptr;
  engine::Image* face = nullptr;
  std::array<SceneObject*, 4> psL{}, psR{};
};

// The player car, and its parts found the way the components find them.
inline Car CarParts(SceneObject* object) {
  Car c;
  c.object = object;
  c.behavior = c.object->GetComponent<CarBehavior>();
  c.collision = c.object->GetComponent<CarCollision>();
  c.health = c.object->GetComponent<CarHealth>();
  c.skill = c.object->GetComponent<CarSkill>();
  c.expression = c.object->GetComponent<CarExpression>();
  c.body = c.object->GetComponent<engine::Rigidbody2D>();
  engine::Transform* t = c.object->transform();
  c.skin = t->Find("Skin")->gameObject();
  c.shield = t->Find(GameConst::shield_Tag)->gameObject();
  c.weaponL = t->Find(GameConst::Weapon_L_Tag)->gameObject();
  c.weaponR = t->Find(GameConst::Weapon_R_Tag)->gameObject();
  c.bubble = c.expression->expressionCanvas;
  c.face = c.expression->expression_Image;
  c.psL = c.behavior->ps_l;
  c.psR = c.behavior->ps_r;
  return c;
}

// A second player car from the game's template, as a scene that made one more would have it.
inline Car BuildCar(engine::Scene& s) { return CarParts(PlayerCarTemplate()(s)); }

// Counts the bullets that leave a mount.
struct ShotCounter : engine::Component {
  static inline int shots = 0;
  void OnEnable() override { ++shots; }
};

// The pool's bullet, counting its shots.
inline engine::Template Counted(engine::Template bullet) {
  return [bullet](engine::Scene& s) {
    SceneObject* b = bullet(s);
    b->AddComponent<ShotCounter>();
    return b;
  };
}

using testing_support::EventRecorder;

class PlayerTest : public testing_support::GameSceneTest {
 protected:
  // Loads the game scene, the tutorial behind us; EXTRA adds to it before it wakes.
  void Load(const std::function<void(engine::Scene&)>& extra = {}) {
    SkipTutorial();
    LoadGameScene(7, [extra](engine::Scene& s) {
      for (PoolInfo& info : s.FindObjectOfType<PoolMgr>()->poolInfo)
        if (info.poolName == GameConst::bullet_PoolName) info.prefab = Counted(info.prefab);
      if (extra) extra(s);
    });
    car = CarParts(gm().player);
  }
  // The car switched on for a run, as the start of a run does it.
  void SwitchOn() { gm().StartGame(); }
  // The run's play begun, as the goal card's tap does it, with no spawner placing anything.
  void Play() {
    gm().UIMain_Click();
    refreshes->StopCoroutineAll();
    refreshes->ReceiveAll();
  }

  // An enemy out on the road, far from the car: what an Enemy_Death names.
  SceneObject* AnEnemy() { return pools->GetObjectFromPool(GameConst::enemy_PoolName, {8, 8, 0}, engine::Identity()); }

  static void Step(int frames = 1) { engine::HeadlessPlatform::Step(frames); }
  static void Send(GameEventType type, EventParams params = {}) {
    BaseEventMsg msg;
    msg.MsgType = type;
    msg.Params = params;
    EventManger::Instance().SendEvent(type, msg);
  }
  // Frames of 1/60 s for SECONDS of game time.
  static void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }

  Car car;
};

// The car switched on for a run, a frame past.
class SwitchedOnCarTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Load();
    SwitchOn();
    Step(1);
  }
};

}  // namespace game::player_test
