#pragma once
// The player-car fixture: a scene with a camera tagged "MainCamera", a pool manager holding the
// pools the car takes from ("Bullet", "Explosion", "LoseExpression") and the car, all from the
// game's own templates. Every test gets its own data folder and a seeded random source; the engine is
// shut down afterwards.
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
#include "support/event_recorder.h"
#include "support/headless_test.h"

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

// The game's player car, and its parts found the way the components find them.
inline Car BuildCar(engine::Scene& s) {
  Car c;
  c.object = PlayerCarTemplate()(s);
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

// Counts the bullets that leave a mount.
struct ShotCounter : engine::Component {
  static inline int shots = 0;
  void OnEnable() override { ++shots; }
};

// The game's bullet, counting its shots.
inline engine::Template CountedBullet() {
  return [](engine::Scene& s) {
    SceneObject* b = BulletTemplate()(s);
    b->AddComponent<ShotCounter>();
    return b;
  };
}

using testing_support::EventRecorder;

class PlayerTest : public testing_support::HeadlessTest {
 protected:
  PlayerTest() : HeadlessTest(7) {}

  // Loads a scene with the camera, the pools and the car; EXTRA adds to it.
  void Load(int index, const std::function<void(engine::Scene&)>& extra = {}) {
    engine::Engine::Instance().RegisterScene(index, "PlayerFixture", [this, extra](engine::Scene& s) {
      camera = s.CreateObject("Main Camera");
      camera->tag = std::string(GameConst::maincamera_Tag);
      camera->transform()->SetPosition({0, 0, -10});
      camera->AddComponent<engine::Camera>()->orthographicSize = 3;
      camera->AddComponent<CameraControl>();
      pools = s.CreateObject("PoolMgr")->AddComponent<PoolMgr>();
      pools->poolInfo = {{std::string(GameConst::bullet_PoolName), CountedBullet(), 8, false},
                         {std::string(GameConst::expolsion_PoolName), ExplosionTemplate(), 2, false},
                         {std::string(GameConst::LoseExpression_PoolName), LoseFaceTemplate(), 1, false}};
      car = BuildCar(s);
      if (extra) extra(s);
    });
    engine::Engine::Instance().LoadScene(index);
    // As in the game (the controller's Awake), the pools fill once the scene is up: every copy
    // wakes and is switched off again.
    pools->Init();
  }

  static void Step(int frames = 1) { engine::HeadlessPlatform::Step(frames); }
  static void Send(GameEventType type, EventParams params = {}) {
    BaseEventMsg msg;
    msg.MsgType = type;
    msg.Params = params;
    EventManger::Instance().SendEvent(type, msg);
  }
  // Frames of 1/60 s for SECONDS of game time.
  static void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }

  SceneObject* camera = nullptr;
  PoolMgr* pools = nullptr;
  Car car;
};

}  // namespace game::player_test
