// The HUD on the real game scene: the level card and how play begins, the gauge, lives and the
// goal progress line.
#include "game/ui/ui_main.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/i18n/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/event_manger.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/ui/ui_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::Localization;

class UIMainTest : public testing_support::GameSceneTest {
 protected:
  // The run prepared as the start screen's car animation leaves it: the card is up.
  void PrepareRun() {
    ui().Close("UIStart");
    gm().StartGame();
    Step();
  }
  game::UIMain& hud() { return *ui().UIMain; }
  void Send(game::GameEventType type, game::EventParams params) {
    game::EventManger::Instance().SendEvent(type, params);
  }
};

TEST_F(UIMainTest, HelloTheCardNamesTheLevelAndItsGoalAndTheProgressLineFollowsTheTracker) {
  SkipTutorial();
  WriteFile("LocalLevel.json", "{\"level\":3,\"levelType\":0,\"nextType\":0}\n");
  LoadGameScene();
  PrepareRun();
  ASSERT_EQ(level().LevelType, game::LevelType::CollectCoin);
  std::string goal = Localization::Get("Level_CollectCoin");
  EXPECT_EQ(hud().LevelTxt->text,
            Localization::Get("Level") + "3" + Localization::Get("Level_CHN") + "\n" + goal + " 4");
  EXPECT_EQ(hud().Level->text, "3");
  EXPECT_EQ(hud().PassLevel->text, goal + " 0/4");
  EXPECT_NE(goal, "Level_CollectCoin") << "the term table is loaded";
  level().SetCoinCount(2);
  Step();
  EXPECT_EQ(hud().PassLevel->text, goal + " 2/4");
}

TEST_F(UIMainTest, PlayBeginsOnceByTheCardTapOrAfterTwoSeconds) {
  SkipTutorial();
  LoadGameScene();
  for (bool tap : {true, false}) {
    SCOPED_TRACE(tap ? "tapped" : "timed out");
    PrepareRun();
    auto& plays = Listen(game::GameEventType::Skill_All);  // each start of play announces the skills
    EXPECT_TRUE(Widget("LevelButton")->activeSelf());
    EXPECT_FALSE(gm().isStart);
    Step(60);
    if (tap) {
      ASSERT_TRUE(Tap("LevelButton"));
      EXPECT_TRUE(gm().isStart);
    } else {
      EXPECT_FALSE(gm().isStart);
    }
    Step(90);
    EXPECT_TRUE(gm().isStart);
    EXPECT_FALSE(Widget("LevelButton")->activeSelf());
    EXPECT_EQ(plays.size(), 1u);
    gm().isStart = false;
  }
}

TEST_F(UIMainTest, TheGaugeCountsCoinsTowardTheGunAndDrainsOverItsDuration) {
  SkipTutorial();
  LoadGameScene();
  PrepareRun();
  engine::Slider* gauge = hud().Slider;
  EXPECT_FLOAT_EQ(gauge->value(), 0);
  for (int coins = 1; coins <= 8; ++coins) {
    Send(game::GameEventType::UIMain_Coin, {game::EventParam(coins), game::EventParam(7.f)});
    EXPECT_NEAR(gauge->value(), coins / 9.f, 1e-6f);
  }
  Send(game::GameEventType::UIMain_Coin, {game::EventParam(18), game::EventParam(1.f)});
  EXPECT_NEAR(gauge->value(), 1, 1 / 60.f + 1e-5f) << "full, less the drain's first step";
  Step(30);
  EXPECT_NEAR(gauge->value(), 0.5f, 0.05f);
  Step(40);
  EXPECT_FLOAT_EQ(gauge->value(), 0);
}

TEST_F(UIMainTest, TheTutorialRunStartsTheGaugeAtEightNinths) {
  LoadGameScene();
  PrepareRun();
  ASSERT_TRUE(gm().islead);
  EXPECT_NEAR(hud().Slider->value(), 8 / 9.f, 1e-6f);
}

TEST_F(UIMainTest, NoLivesHideTheIconAndTheNumberUntilThereAreSomeAgain) {
  LoadGameScene();
  Send(game::GameEventType::UIMain_Life, {game::EventParam(0)});
  EXPECT_FALSE(hud().LifeImage->gameObject()->activeSelf());
  EXPECT_FALSE(hud().LifeTxt->gameObject()->activeSelf());
  EXPECT_EQ(hud().LifeTxt->text, "0");
  Send(game::GameEventType::UIMain_Life, {game::EventParam(2)});
  EXPECT_TRUE(hud().LifeImage->gameObject()->activeSelf());
  EXPECT_EQ(hud().LifeTxt->text, "2");
}

TEST_F(UIMainTest, GoalTargetsMatchTheTrackersTests) {
  LoadGameScene();
  struct Case {
    game::LevelType type;
    int level, kindCount, target;
    const char* unit;
  } cases[] = {{game::LevelType::CollectCoin, 3, 1, 4, ""},      {game::LevelType::CollectCoin, 8, 7, 9, ""},
               {game::LevelType::SurviveTime, 9, 2, 70, "s"},    {game::LevelType::DestoryCar, 9, 3, 5, ""},
               {game::LevelType::DestoryCarTenMin, 9, 1, 3, ""}, {game::LevelType::SpeedupTime, 200, 1, 30, "s"},
               {game::LevelType::SpeedupTime, 12, 1, 7, "s"},    {game::LevelType::NULL_, 9, 1, 0, ""}};
  for (const Case& c : cases) {
    level().Level = c.level;
    level().LevelType = c.type;
    level().LevelTypeCount = c.kindCount;
    game::EventManger::Instance().SendEvent(game::GameEventType::UIMain_Level, game::EventParams{});
    EXPECT_EQ(hud().getTotalNum(c.type), c.target) << int(c.type) << " at level " << c.level;
    EXPECT_EQ(hud().getlast(c.type), c.unit);
  }
  Step();
  EXPECT_EQ(hud().PassLevel->text, " ") << "no goal: an empty name and no progress";
}

}  // namespace
