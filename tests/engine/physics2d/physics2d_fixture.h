#pragma once
// The physics tests' scene: build bodies and colliders, run whole fixed steps, record contacts.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/headless_platform.h"

namespace physics2d_test {

using namespace engine;

struct FixedCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Records every contact callback with what the receiver could observe at that moment.
struct ContactLog : Component {
  struct Hit {
    bool trigger;
    Collision2D collision;  // for triggers only .collider is set
    bool worldLocked;       // true would mean we were called from inside Box2D's step
    bool poseWrittenBack;   // the transform already shows where the body is
  };
  std::vector<Hit> hits;
  std::function<void(Collider2D* other)> react;  // runs after recording

  void OnCollisionEnter2D(const Collision2D& c) override { Record(false, c); }
  void OnTriggerEnter2D(Collider2D* other) override { Record(true, Collision2D{.collider = other}); }

 private:
  void Record(bool trigger, const Collision2D& c) {
    auto* world = scene()->FindSystem<Physics2DWorld>();
    bool written = true;
    if (auto* rb = GetComponent<Rigidbody2D>(); rb && rb->body()) {
      b2Vec2 p = rb->body()->GetPosition();
      Vec3 t = transform()->position();
      written = std::abs(t.x - p.x) < 1e-5f && std::abs(t.y - p.y) < 1e-5f;
    }
    hits.push_back({trigger, c, world->world().IsLocked(), written});
    if (react) react(c.collider);
  }
};

class Physics2DFixture : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Instance().Shutdown(); }

  Scene& Load(std::function<void(Scene&)> build) {
    Engine::Instance().RegisterScene(20, "Physics2D", [this, build](Scene& s) {
      clock_ = s.CreateObject("clock")->AddComponent<FixedCounter>();
      build(s);
    });
    Engine::Instance().LoadScene(20);
    return *Engine::Instance().activeScene();
  }

  // Runs frames until `n` more fixed steps (0.02 s each) have happened.
  void RunFixedSteps(int n) {
    int target = clock_->steps + n;
    while (clock_->steps < target) HeadlessPlatform::Step(1);
  }

  static SceneObject* Body(Scene& s, const char* name, Vec2 at, RigidbodyDef def = {}) {
    SceneObject* o = s.CreateObject(name);
    o->transform()->SetPosition({at, 0});
    o->AddComponent<Rigidbody2D>(def);
    return o;
  }
  // A unit box on a body, or standing alone (its own static body).
  static SceneObject* Box(Scene& s, const char* name, Vec2 at, Vec2 size = {1, 1}, bool trigger = false) {
    SceneObject* o = s.CreateObject(name);
    o->transform()->SetPosition({at, 0});
    o->AddComponent<BoxCollider2D>(size, trigger);
    return o;
  }

  FixedCounter* clock_ = nullptr;
};

}  // namespace physics2d_test
