// How the engine fixtures are used: build a scene, step frames, look at what happened.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"

namespace {

struct Counter : engine::Component {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(HelloScene, ComponentUpdatesOncePerFrame) {
  auto& eng = engine::Engine::Instance();
  Counter* counter = nullptr;
  eng.RegisterScene(90, "Hello", [&](engine::Scene& s) { counter = s.CreateObject("thing")->AddComponent<Counter>(); });
  eng.LoadScene(90);
  engine::HeadlessPlatform::Step(3);
  EXPECT_EQ(counter->updates, 3);
  EXPECT_NEAR(engine::Time::time(), 3.0 / 60.0, 1e-6);
  eng.Shutdown();
}

}  // namespace
