// The soak's pool watch on the real game scene: a pool grown past its size, and copies still out
// after a game over, are logged as errors; the copies that stay out for the session are not.
#include "game/bot/pool_watch.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/core/pool_mgr.h"
#include "support/game_scene_fixture.h"

namespace {

class PoolWatchTest : public testing_support::GameSceneTest {};

TEST_F(PoolWatchTest, HelloGrowthAndCopiesLeftOutAreErrorsTheSessionsOwnCopiesAreNot) {
  SkipTutorial();
  LoadGameScene();
  auto* watch = car()->scene()->CreateObject("Watch")->AddComponent<game::PoolWatch>();
  engine::LogCapture log;
  EXPECT_EQ(watch->CheckReturned(), 0) << "the car, the panels and the ground stay out";
  EXPECT_EQ(watch->CheckGrowth(), 0);

  game::PoolMgr* pools = game::PoolMgr::Instance();
  for (int i = 0; i < 17; ++i) pools->GetObjectFromPool("boom");  // one past its 16
  EXPECT_EQ(watch->CheckGrowth(), 1);
  EXPECT_EQ(watch->CheckReturned(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pool watch: pool boom grew past its configured 16 to 17"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "pool watch: 17 of 17 copies of pool boom are still out after a game over"));
  watch->CheckGrowth();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "a grown pool is reported once";
}

}  // namespace
