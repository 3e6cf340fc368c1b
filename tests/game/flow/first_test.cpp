// The boot scene: a splash for two seconds, then the game scene, asked for once.
#include "game/flow/first.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"
#include "game/scene/scenes.h"

namespace {

TEST(BootScene, LoadsTheGameSceneOnceTwoSecondsAfterItsFirstFrame) {
  auto& eng = engine::Engine::Instance();
  int gameLoads = 0;
  game::RegisterScenes();
  // Stand in for the game scene so only the request is observed.
  eng.RegisterScene(game::kGameSceneIndex, "Game", [&](engine::Scene&) { ++gameLoads; });
  eng.LoadScene(game::kBootSceneIndex);
  auto* first = eng.activeScene()->FindObjectOfType<game::First>();
  ASSERT_NE(first, nullptr);
  engine::HeadlessPlatform::Step(1);
  float shownAt = engine::Time::time();
  int frames = 0;
  while (gameLoads == 0 && frames < 600) {
    engine::HeadlessPlatform::Step(1);
    ++frames;
  }
  ASSERT_EQ(gameLoads, 1);
  EXPECT_NEAR(engine::Time::time() - shownAt, 2.0f, 1.5f / 60);
  EXPECT_EQ(eng.activeSceneIndex(), game::kGameSceneIndex);
  engine::HeadlessPlatform::Step(300);
  EXPECT_EQ(gameLoads, 1) << "the boot scene is gone, so nothing asks again";
  eng.Shutdown();
}

}  // namespace
