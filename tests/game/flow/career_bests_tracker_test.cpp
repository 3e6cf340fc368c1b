// The career's bests on the real game scene: runs played from the start screen and ended by the
// HUD's home button raise each best they beat and leave the others; a damaged file is logged,
// kept aside and replaced by the next run's bests, with no other save touched; a daily attempt
// never writes them.
#include "game/flow/career_bests_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/flow/game_manager.h"
#include "game/scene/scenes.h"
#include "support/game_scene_fixture.h"

namespace {

using game::CareerBests;

class CareerBestsTest : public testing_support::GameSceneTest {
 protected:
  static constexpr const char* kFile = "CareerBests.json";

  // From level 6 the saved goal kind holds: destroying cars, which no run here does, so none passes.
  // A run at LEVEL from the start screen: COINS taken, SECONDS (and half of one) of play, then home.
  void PlayRun(int level, int coins, int seconds) {
    SkipTutorial();
    WriteFile("LocalLevel.json", "{\"level\":" + std::to_string(level) + ",\"levelType\":0,\"nextType\":3}\n");
    LoadGameScene();
    StartRun();
    for (int i = 0; i < coins; ++i) game::EventManger::Instance().SendEvent(game::GameEventType::Game_GetCoin, game::EventParams{});
    Step(seconds * 60 + 30);
    ASSERT_TRUE(gm().CarOut()) << "the run must end at the home button, not in a crash";
    ASSERT_TRUE(Tap("UIMain", "BackButton"));
    Step();
  }
  std::optional<CareerBests> Saved() {
    game::LocalSave::Flush();
    engine::FileStore::Instance().Forget();
    return game::LocalSave::Get<CareerBests>(game::GameConst::FileName_CareerBests);
  }
};

TEST_F(CareerBestsTest, HelloARunLeavesItsBests) {
  PlayRun(6, 2, 4);
  EXPECT_EQ(ReadFile(kFile), "{\"HighestLevel\":6,\"LongestRun\":4,\"MostCoins\":2}\n");
}

TEST_F(CareerBestsTest, EachBestRisesOnlyWhenARunBeatsIt) {
  struct Case {
    const char* name;
    CareerBests before;
    int level, coins, seconds;
    CareerBests after;
  } cases[] = {
      {"a run that beats nothing", {12, 100, 50}, 6, 5, 2, {12, 100, 50}},
      {"a higher level alone", {6, 100, 50}, 8, 1, 2, {8, 100, 50}},
      {"a longer run alone", {12, 1, 50}, 6, 1, 3, {12, 3, 50}},
      {"more coins alone", {12, 100, 4}, 6, 6, 1, {12, 100, 6}},
      {"all three at once", {1, 1, 1}, 7, 3, 2, {7, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Instance().Shutdown();
    game::LocalSave::Write(game::GameConst::FileName_CareerBests, c.before);
    game::LocalSave::Flush();
    PlayRun(c.level, c.coins, c.seconds);
    EXPECT_EQ(Saved(), c.after);
  }
}

TEST_F(CareerBestsTest, ADamagedFileIsLoggedKeptAsideAndReplacedWithNothingElseLost) {
  const std::string damaged = "{\"HighestLevel\":7,\"Longest";
  WriteFile(kFile, damaged);
  WriteFile("Coin.json", "{\"CoinCount\":321}\n");
  engine::LogCapture log;
  PlayRun(6, 1, 1);
  const bool named = std::any_of(log.lines.begin(), log.lines.end(), [](const engine::LogLine& l) {
    return l.level == engine::LogLevel::Warning && l.text.find(kFile) != std::string::npos;
  });
  EXPECT_TRUE(named) << "the damaged file is named in the log";
  EXPECT_EQ(ReadFile(std::string(kFile) + ".corrupt"), damaged);
  EXPECT_EQ(Saved(), (CareerBests{6, 1, 1}));
  EXPECT_EQ(ReadFile("Coin.json"), "{\"CoinCount\":322}\n") << "the balance went on from what it was";
}

TEST_F(CareerBestsTest, ADailyAttemptNeverWritesThem) {
  game::RegisterScenes(false, 1, true);
  PlayRun(6, 2, 2);
  EXPECT_FALSE(std::filesystem::exists(dataDir / kFile));
  game::RegisterScenes();
}

}  // namespace
