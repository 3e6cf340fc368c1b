// The HUD on the real game scene: the level card and how play begins, the gauge, lives and the
// goal progress line.
#include "game/ui/ui_main.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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

// Each goal kind's card and progress line, named by that kind's own term, with the target the
// level tracker tests: from the saved level, its next kind and the pass counts.
TEST_F(UIMainTest, EachGoalKindIsNamedByItsOwnTermWithTheTrackersTarget) {
  SkipTutorial();
  struct Case {
    int level, nextType, passed;  // passed: levels of that kind passed before (-1: no count saved)
    const char* term;
    const char* target;  // as shown, with its unit
  } cases[] = {
      {3, 0, 0, "Level_CollectCoin", "4"},
      {8, 1, 6, "Level_CollectCoin", "9"},
      {7, 1, -1, "Level_CollectCoin", "1"},  // no count: the tracker asks for one coin, not 3 - 12
      {9, 2, 1, "Level_SurviveTime", "70s"},
      {9, 3, 2, "Level_DestoryCar", "5"},
      {9, 3, 2147483647, "Level_DestoryCar", "2147483647"},  // at the top of the range: saturated
      {9, 4, 0, "Level_DestoryCarTenMin", "3"},
      {12, 5, 0, "Level_SpeedupTime", "7s"},
      {200, 5, 3, "Level_SpeedupTime", "30s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " at level " + std::to_string(c.level));
    WriteFile("LocalLevel.json", "{\"level\":" + std::to_string(c.level) +
                                     ",\"levelType\":0,\"nextType\":" + std::to_string(c.nextType) + "}\n");
    std::string terms = "[";
    for (int kind = 1; kind <= 5; ++kind) {
      int count = kind == (c.nextType == 0 ? 1 : c.nextType) && c.passed > 0 ? c.passed : 0;
      terms += (kind > 1 ? "," : "") + std::string("{\"LevelType\":") + std::to_string(kind) +
               ",\"LevelCount\":" + std::to_string(count) + "}";
    }
    WriteFile("LevelTerm.json", terms + "]\n");
    LoadGameScene();
    PrepareRun();
    std::string goal = Localization::Get(c.term);
    std::string number = c.target;
    std::string unit = number.back() == 's' ? "s" : "";
    if (!unit.empty()) number.pop_back();
    EXPECT_EQ(hud().LevelTxt->text, Localization::Get("Level") + std::to_string(c.level) +
                                        Localization::Get("Level_CHN") + "\n" + goal + " " + c.target);
    EXPECT_EQ(hud().PassLevel->text, goal + " 0/" + number);
    Step();
    EXPECT_EQ(hud().PassLevel->text, goal + " 0/" + number) << "the line the progress routine writes";
  }
  // The English names differ, so a kind labelled with another kind's term cannot pass.
  std::set<std::string> names;
  for (const char* term :
       {"Level_CollectCoin", "Level_SurviveTime", "Level_DestoryCar", "Level_DestoryCarTenMin", "Level_SpeedupTime"})
    names.insert(Localization::Get(term));
  EXPECT_EQ(names.size(), 5u);
}

TEST_F(UIMainTest, NoGoalGivesAnEmptyNameAndNoProgress) {
  LoadGameScene();
  level().LevelType = game::LevelType::NULL_;
  game::EventManger::Instance().SendEvent(game::GameEventType::UIMain_Level, game::EventParams{});
  Step();
  EXPECT_EQ(hud().PassLevel->text, " ");
}

}  // namespace
