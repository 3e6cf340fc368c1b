// The built-in player on the real game scene, from the start screen on, through taps and the stick.
#include "game/bot/bot_driver.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/scene/scenes.h"
#include "support/game_scene_fixture.h"

namespace {

class BotDriverTest : public testing_support::GameSceneTest {
 protected:
  // Five minutes of game time from a fresh data folder; returns the bot's line.
  std::string Play(uint32_t seed) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    game::RegisterScenes(true, seed);
    engine::Random::InitState(seed);
    engine::Engine::Instance().LoadScene(game::kGameSceneIndex);
    engine::HeadlessPlatform::Step(5 * 60 * 60);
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
  EXPECT_EQ(ReadFile("Coin.json"), "{\"CoinCount\":" + std::to_string(report.balance) + "}\n");
  EXPECT_EQ(ReadFile("Lead.json"), "{\"islead\":false}\n") << "the tutorial run was played";
  EXPECT_GT(report.game_seconds, 250) << "game time stops only while a level-passed panel is up";
  EXPECT_LE(report.game_seconds, 300.1);
}

TEST_F(BotDriverTest, TheSameSeedPlaysTheSameGame) {
  std::string first = Play(5);
  EXPECT_EQ(Play(5), first);
}

}  // namespace
