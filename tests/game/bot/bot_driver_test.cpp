// The built-in player on the real game scene, from the start screen on, through taps and the stick.
#include "game/bot/bot_driver.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/file_store.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/scene/scenes.h"
#include "support/game_scene_fixture.h"

namespace {

class BotDriverTest : public testing_support::GameSceneTest {
 protected:
  // MINUTES of game time from a fresh data folder; returns the bot's line.
  std::string Play(uint32_t seed, int minutes = 5, int shopEvery = 5, int startCoins = 0, int startLevel = 0) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::FileStore::Instance().Forget();  // a new player: nothing of the last game is known
    if (startCoins) WriteFile("Coin.json", "{\"CoinCount\":" + std::to_string(startCoins) + "}\n");
    if (startLevel) {
      WriteFile("LocalLevel.json", "{\"level\":" + std::to_string(startLevel) + ",\"levelType\":0,\"nextType\":1}\n");
      SkipTutorial();
    }
    game::RegisterScenes(true, seed);
    engine::Random::InitState(seed);
    engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
    game::BotDriver::Active()->shopEvery = shopEvery;
    engine::HeadlessPlatform::Step(minutes * 60 * 60);
    std::string line = game::BotDriver::Active()->ReportLine();
    report = game::BotDriver::Active()->report();
    engine::Engine::Instance().Shutdown();
    return line;
  }
  game::BotDriver::Report report;
};

TEST_F(BotDriverTest, HelloItPlaysFromTheStartScreenThroughTheTutorialAndPassesLevels) {
  Play(3);
  EXPECT_GE(report.runs, 2);
  EXPECT_GE(report.levels_passed, 2);
  EXPECT_GE(report.max_level, 3);
  EXPECT_EQ(report.balance, report.coins_taken + report.coins_rewarded - report.coins_spent);
  EXPECT_GE(report.pauses, 1) << "now and then it pauses and continues";
  EXPECT_EQ(ReadFile("Coin.json"), "{\"CoinCount\":" + std::to_string(report.balance) + "}\n");
  EXPECT_EQ(ReadFile("Lead.json"), "{\"islead\":false}\n") << "the tutorial run was played";
  EXPECT_GT(report.game_seconds, 250) << "game time stops only while a level-passed panel is up";
  EXPECT_LE(report.game_seconds, 300.1);
}

TEST_F(BotDriverTest, AfterADeathItNowAndThenShopsAndBuysWhatItCanAfford) {
  Play(1, 6, 1, 1000, 10);  // shops after every death, from level 10 with coins to spend
  EXPECT_GE(report.shop_visits, 1) << report.deaths << " deaths";
  EXPECT_GE(report.purchases, 1);
  EXPECT_GE(report.coins_spent, 400);
  EXPECT_EQ(report.balance, 1000 + report.coins_taken + report.coins_rewarded - report.coins_spent);
  EXPECT_NE(ReadFile("CarIdFile.json"), "{\"CarID\":0}\n") << "a purchase is also chosen";
}

// Its taps go where a person's would: through hit-testing in drawing order. A sheet drawn over the
// start screen takes every press, so no run ever starts; once it is gone, play begins.
TEST_F(BotDriverTest, AWidgetDrawnOverTheButtonsTakesItsTaps) {
  game::RegisterScenes(true, 7);
  engine::Random::InitState(7);
  engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
  // A canvas in front of every panel, before the first frame.
  engine::SceneObject* sheet = engine::Engine::Instance().activeScene()->CreateObject("Sheet");
  sheet->AddComponent<engine::Canvas>()->sortingOrder = 50;
  sheet->AddComponent<engine::Image>()->color = {0, 0, 0, 0.01f};
  engine::HeadlessPlatform::Step(20 * 60);
  EXPECT_EQ(game::BotDriver::Active()->report().runs, 0);
  EXPECT_TRUE(Widget("UIStart")->activeSelf());
  sheet->SetActive(false);
  engine::HeadlessPlatform::Step(10 * 60);
  EXPECT_GE(game::BotDriver::Active()->report().runs, 1);
}

TEST_F(BotDriverTest, TheSameSeedPlaysTheSameGame) {
  std::string first = Play(5);
  EXPECT_EQ(Play(5), first);
}

}  // namespace
