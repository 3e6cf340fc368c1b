// How the tuned bodies feel: chasers gain on a car driving straight, gasoline pulls away from
// them, and the car is about a tenth of the view's height.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/player/ability.h"
#include "game/player/speedup_ability.h"
#include "game/world/refresh_manager.h"
#include "support/game_scene_fixture.h"

namespace {

class Tuning : public testing_support::GameSceneTest {
 protected:
  float Speed(engine::SceneObject* o) {
    engine::Vec2 v = o->GetComponent<engine::Rigidbody2D>()->velocity();
    return std::sqrt(v.x * v.x + v.y * v.y);
  }
};

TEST_F(Tuning, ChasersOutrunAStraightCarAndGasolineOutrunsThem) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  game::RefreshManager::Instance()->StopCoroutineAll();  // just the two cars
  Steer({0, 1});
  // An enemy far behind, so it chases in a straight line too.
  engine::SceneObject* enemy = game::PoolMgr::Instance()->GetObjectFromPool("Enemy", {0, -8, 0}, engine::RotationZ(0));
  Step(3 * 60);
  float car = Speed(gm().player), chaser = Speed(enemy);
  EXPECT_GT(chaser, car * 1.1f) << "a chaser gains on a car that only drives straight";
  EXPECT_LT(chaser, car * 1.4f) << "but slowly enough to react";
  EXPECT_GT(car, 2.5f);
  EXPECT_LT(car, 6.f) << "the view is 6 units tall";

  game::Ability::AddAbility<game::SpeedupAbility>(gm().player, 5);
  Step(2 * 60);
  EXPECT_GT(Speed(gm().player), chaser * 1.15f) << "gasoline lets the car pull away";
}

TEST_F(Tuning, TheCarIsAboutATenthOfTheViewsHeight) {
  LoadGameScene();
  auto* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  float viewHeight = 2 * camera->orthographicSize;
  auto* hull = gm().player->GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(hull->size().y / viewHeight, 0.1f, 0.02f);
}

}  // namespace
