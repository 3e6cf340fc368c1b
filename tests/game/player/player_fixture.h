#pragma once
// The player-car fixture: a scene with a camera tagged "MainCamera", a pool manager holding the
// pools the car takes from ("Bullet", "Explosion", "LoseExpression"), and a car built the way the
// game's car template is (picture, shield, gun mounts, four exhaust emitters a side, trails, the
// emoji bubble). Every test gets its own data folder and a seeded random source; the engine is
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

inline Car BuildCar(engine::Scene& s) {
  Car c;
  c.object = s.CreateObject("Car");
  c.object->tag = std::string(GameConst::player_Tag);
  c.body =
      c.object->AddComponent<engine::Rigidbody2D>(engine::RigidbodyDef{.mass = 1, .linearDrag = 3, .angularDrag = 5});
  c.object->AddComponent<engine::BoxCollider2D>(Vec2(0.5f, 1.0f));
  c.behavior = c.object->AddComponent<CarBehavior>();
  c.collision = c.object->AddComponent<CarCollision>();
  c.health = c.object->AddComponent<CarHealth>();
  c.skill = c.object->AddComponent<CarSkill>();
  c.expression = c.object->AddComponent<CarExpression>();

  c.skin = s.CreateObject("Skin", c.object);
  c.skill->skin = c.skin->AddComponent<engine::SpriteRenderer>();
  c.health->skinTransform = c.skin->transform();
  c.shield = s.CreateObject(std::string(GameConst::shield_Tag), c.object);
  c.shield->SetActive(false);
  c.behavior->shiled = c.shield;
  // The guns sit deeper than the car's direct children, turned half round: bullets fly forward.
  SceneObject* guns = s.CreateObject("Guns", c.object);
  c.weaponL = s.CreateObject(std::string(GameConst::Weapon_L_Tag), guns);
  c.weaponR = s.CreateObject(std::string(GameConst::Weapon_R_Tag), guns);
  c.weaponL->transform()->SetLocalPosition({-0.2f, 0.5f, 0});
  c.weaponR->transform()->SetLocalPosition({0.2f, 0.5f, 0});
  c.weaponL->transform()->SetLocalRotation(engine::RotationZ(180));
  c.weaponR->transform()->SetLocalRotation(engine::RotationZ(180));
  for (int i = 0; i < 4; ++i) {
    c.psL[size_t(i)] = s.CreateObject("ExhaustL" + std::to_string(i), c.object);
    c.psR[size_t(i)] = s.CreateObject("ExhaustR" + std::to_string(i), c.object);
    c.psL[size_t(i)]->AddComponent<engine::ParticleSystem>();
    c.psR[size_t(i)]->AddComponent<engine::ParticleSystem>();
  }
  c.behavior->ps_l = c.psL;
  c.behavior->ps_r = c.psR;
  c.behavior->Trail_L = s.CreateObject("TrailL", c.object)->AddComponent<engine::TrailRenderer>();
  c.behavior->Trail_R = s.CreateObject("TrailR", c.object)->AddComponent<engine::TrailRenderer>();
  c.bubble = s.CreateObject("Bubble", c.object);
  c.bubble->transform()->SetLocalPosition({0, 1, 0});
  c.face = s.CreateObject("Face", c.bubble)->AddComponent<engine::Image>();
  c.expression->expressionCanvas = c.bubble;
  c.expression->expression_Image = c.face;
  return c;
}

// Counts the bullets that leave a mount.
struct ShotCounter : engine::Component {
  static inline int shots = 0;
  void OnEnable() override { ++shots; }
};

inline engine::Template BulletTemplate() {
  return [](engine::Scene& s) {
    SceneObject* b = s.CreateObject("Bullet");
    b->tag = std::string(GameConst::Bullet_Tag);
    b->AddComponent<engine::CircleCollider2D>(0.05f, true);
    b->AddComponent<BulletControl>();
    b->AddComponent<ShotCounter>();
    return b;
  };
}

inline engine::Template ExplosionTemplate() {
  return [](engine::Scene& s) {
    SceneObject* e = s.CreateObject("Explosion");
    e->AddComponent<engine::ParticleSystem>();
    e->AddComponent<ExplosionCtl>();
    return e;
  };
}

inline engine::Template LoseFaceTemplate() {
  return [](engine::Scene& s) {
    SceneObject* f = s.CreateObject("LoseFace");
    f->AddComponent<LoseExpression>()->expression_Image = f->AddComponent<engine::Image>();
    return f;
  };
}

// Records every send of one event type, parameters included.
struct EventLog {
  explicit EventLog(GameEventType t) : type(t) { EventManger::Instance().RegisterEvent(type, EventHandler::Of(*this)); }
  ~EventLog() { EventManger::Instance().UnRegisterEvent(type, EventHandler::Of(*this)); }
  EventLog(const EventLog&) = delete;
  void operator()(const BaseEventMsg& msg) { sent.push_back(msg.Params); }
  GameEventType type;
  std::vector<EventParams> sent;
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir =
        std::filesystem::temp_directory_path() / ("siren-player-" + std::to_string(getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::Random::InitState(7);
  }
  void TearDown() override {
    engine::Engine::Instance().Shutdown();
    engine::Time::SetTimeScale(1);
    std::filesystem::remove_all(dataDir);
  }

  // Loads a scene with the camera, the pools and the car; EXTRA adds to it.
  void Load(int index, const std::function<void(engine::Scene&)>& extra = {}) {
    engine::Engine::Instance().RegisterScene(index, "PlayerFixture", [this, extra](engine::Scene& s) {
      camera = s.CreateObject("Main Camera");
      camera->tag = std::string(GameConst::maincamera_Tag);
      camera->transform()->SetPosition({0, 0, -10});
      camera->AddComponent<engine::Camera>()->orthographicSize = 3;
      camera->AddComponent<CameraControl>();
      pools = s.CreateObject("PoolMgr")->AddComponent<PoolMgr>();
      pools->poolInfo = {{std::string(GameConst::bullet_PoolName), BulletTemplate(), 8, false},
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

  std::filesystem::path dataDir;
  SceneObject* camera = nullptr;
  PoolMgr* pools = nullptr;
  Car car;
};

}  // namespace game::player_test
