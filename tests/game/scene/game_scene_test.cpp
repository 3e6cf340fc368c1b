// The whole game scene, headless: runs played from the start screen to a pass or a crash.
#include <gtest/gtest.h>

#include "engine/core/file_store.h"
#include "engine/core/regular_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/vibration.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/car_behavior.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_manager.h"
#include "game/world/coin_refresh.h"
#include "game/world/enemy_refresh.h"
#include "game/world/refresh_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using testing_support::GameSceneTest;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own, and the
// helpers they call are inherited.
class GameScene : public GameSceneTest {};

TEST_F(GameScene, HelloLoadsToTheStartScreenWithTheCarHidden) {
  LoadGameScene();
  ASSERT_NE(game::GameManager::Instance(), nullptr);
  ASSERT_NE(car(), nullptr);
  EXPECT_FALSE(car()->activeSelf());
  EXPECT_FALSE(gm().isStart);
  // The record is compared whole, so a change of key, spacing or final newline in the saved form
  // fails here.
  EXPECT_EQ(ReadFile("Coin.json"), "{\"CoinCount\":0}\n");
  EXPECT_EQ(TimesShown("UIStart"), 1);
}

TEST_F(GameScene, PlaysLevelOneToAPassAndTheNextRunStartsOnLevelTwo) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  EXPECT_EQ(level().Level, 1);
  // Asserted before the loop below, which stops once the type reads NULL_: without a goal set at
  // the start, it could end at once and prove nothing.
  ASSERT_EQ(level().LevelType, game::LevelType::CollectCoin);

  // The predicate also plays: it steers each time it is asked, then looks whether the goal is
  // cleared. The limit is 5400 frames.
  bool passed = StepUntil(
      [&] {
        SteerLikeAPlayer();
        return level().LevelType == game::LevelType::NULL_;
      },
      90 * 60);
  ASSERT_TRUE(passed) << "two coins in 90 s of play";
  EXPECT_EQ(gm().CoinCount(), 2);
  // Read before the drive-off, so level 2 and the two coins must be stored by the time the goal
  // clears, not when the panel opens.
  EXPECT_EQ(ReadFile("LocalLevel.json"), "{\"level\":2,\"levelType\":0,\"nextType\":0}\n");
  EXPECT_EQ(ReadFile("Coin.json"), "{\"CoinCount\":2}\n");

  // The car drives off at double thrust and the level-passed panel follows once it has left the view.
  EXPECT_EQ(TimesShown("UIPass"), 0);
  // The car going inactive marks the end of the drive-off. No frame is stepped between this and
  // the count below, so the panel must be up by then.
  ASSERT_TRUE(StepUntil([&] { return !car()->activeSelf(); }, 10 * 60));
  EXPECT_FALSE(gm().isStart);
  EXPECT_EQ(TimesShown("UIPass"), 1);
  bool reported = false;
  // Scans the whole list, so other reports may come before or after this one.
  for (const auto& r : game::AnalyticsMgr::Instance()->reports()) reported |= r.name == "pass_1";
  EXPECT_TRUE(reported);

  gm().StartGame();  // the level-passed panel's continue
  EXPECT_EQ(level().Level, 2);
  EXPECT_EQ(level().LevelType, game::LevelType::CollectCoin);
  EXPECT_TRUE(car()->activeSelf());
}

// Made while the scene loads rather than at their first showing in play, and left hidden.
TEST_F(GameScene, ThePanelsARunOpensAreMadeHiddenAtLoadAndNotCountedAsShown) {
  LoadGameScene();
  for (const char* key : {"UIRevive", "UIPass", "UIPause", "UISkin", "UISpeed", "UIShop"}) {
    SCOPED_TRACE(key);
    game::UIBase* panel = game::UIManager::Instance()->Find(key);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(TimesShown(key), 0);
  }
}

// Every record the game keeps is read (or found missing) while the scene loads, so no frame of
// play waits on the disk for one, whether it exists or not.
TEST_F(GameScene, EverySaveIsReadAtLoadAndPlayReadsNoFileForOne) {
  // The order matters: the balance is flushed to disk before the store forgets it, so loading has
  // to fetch it back.
  engine::FileStore::Instance().Write(game::GameConst::FileName_Coin, "{\"CoinCount\":12}");
  engine::FileStore::Instance().Flush();
  engine::FileStore::Instance().Forget();
  LoadGameScene();
  // Taken after loading, which may open any number of files; a single later open fails the
  // comparison.
  const uint64_t opened = engine::RegularFileOpenCount();
  for (std::string_view name :
       {game::GameConst::FileName_CarId, game::GameConst::FileName_Shop, game::GameConst::FileName_SoundManager,
        game::GameConst::FileName_LevelTerm, game::GameConst::FileName_LocalLevel, game::GameConst::FileName_RandomLevel,
        game::GameConst::FileName_Coin, game::GameConst::FileName_Expression, game::GameConst::FileName_Exhaust,
        game::GameConst::FileName_Lead}) {
    SCOPED_TRACE(name);
    engine::FileStore::Instance().Read(name);
    EXPECT_EQ(engine::RegularFileOpenCount(), opened);
  }
  // Nothing but the saved record holds 12, so this shows that loading took its value.
  EXPECT_EQ(game::GameManager::Instance()->CoinCount(), 12);
}

TEST_F(GameScene, ACrashOnTheLastLifeEndsTheRunAndOffersTheReviveOneAndAHalfSecondsLater) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  Step(30);
  // An enemy parked right in the car's path.
  engine::Vec3 at = car()->transform()->position() + car()->transform()->up() * 1.2f;
  // The spot lies along the car's own up, so it is ahead whatever the heading; the half turn
  // points the enemy back down the road.
  engine::SceneObject* enemy = game::PoolMgr::Instance()->GetObjectFromPool("Enemy", at, engine::RotationZ(180));
  ASSERT_NE(enemy, nullptr);
  // The count is a running total, so only its growth across the crash is checked.
  int vibrations = engine::Vibration::count();

  ASSERT_TRUE(StepUntil([&] { return !gm().isStart; }, 3 * 60)) << "the enemy hits the car";
  EXPECT_FALSE(car()->activeSelf());
  EXPECT_FALSE(enemy->activeSelf()) << "the enemy that hit is destroyed too";
  EXPECT_EQ(engine::Vibration::count(), vibrations + 1) << "a death vibrates (allowed by default)";
  bool reported = false;
  for (const auto& r : game::AnalyticsMgr::Instance()->reports()) reported |= r.name == "game_over_at_1";
  EXPECT_TRUE(reported);
  auto* enemies = game::RefreshManager::Instance()->GetRefreshObj<game::EnemyRefresh>();
  EXPECT_TRUE(enemies->empty()) << "the spawners are emptied";

  float crashedAt = engine::Time::time();
  ASSERT_TRUE(StepUntil([&] { return TimesShown("UIRevive") == 1; }, 3 * 60));
  // The margin is a frame and a half plus 0.001 for float error, about 0.026 s: 89 to 91 frames
  // pass, 88 or 92 fail.
  EXPECT_NEAR(engine::Time::time() - crashedAt, 1.5f, 1.5f / 60 + 1e-3f);

  gm().Revive();  // a rewarded video paid out
  EXPECT_TRUE(gm().isStart);
  EXPECT_TRUE(car()->activeSelf());
  EXPECT_EQ(level().Level, 1);
}

TEST_F(GameScene, SteadyPlaySpawnsChasersOffScreenAndCoinsAround) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  for (int i = 0; i < 12 * 60; ++i) {
    // Integer division holds each side for 120 frames: x is -1 for frames 0 to 119, 1 for 120 to
    // 239, and so on, three legs each way in 720 frames.
    Steer({i / 120 % 2 ? 1.f : -1.f, 1});  // weave
    Step();
  }
  auto* spawners = game::RefreshManager::Instance();
  EXPECT_GE(spawners->GetRefreshObj<game::EnemyRefresh>()->size(), 1u);
  EXPECT_GE(spawners->GetRefreshObj<game::CoinRefresh>()->size(), 3u);
  engine::Vec3 carAt = car()->transform()->position();
  // This is straight-line distance from the origin, so a car that circled back would fail too.
  EXPECT_GT(engine::Magnitude(carAt), 5.f) << "the car drove forward the whole time";
}

}  // namespace
