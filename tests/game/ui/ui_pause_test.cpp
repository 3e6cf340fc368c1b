// Pause, level-passed and revive panels on the real game scene.
#include "game/ui/ui_pause.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pass.h"
#include "game/ui/ui_revive.h"
#include "support/game_scene_fixture.h"

namespace {

// Runs the panels that interrupt or end a run against the real scene, mostly through taps on their
// buttons. Each test loads the scene itself, after SetUp has skipped the tutorial and registered
// the music tracks. The checks then follow the state the panels share with the game: the time
// scale, the music, the run flags, the coin balance and which panel is in front. The time scale
// links them, since pause and the pass panel both set it to 0 and their buttons have to set it
// back.
class RunPanelsTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SkipTutorial();
    // Empty clips stand under the track names before any scene loads, so that the music source has
    // something to play and isPlaying can be tested. TearDown clears them from the asset table.
    for (const char* track : {"Sound/BG/1", "Sound/BG/2", "Sound/BG/3", "Sound/BG/4"})
      engine::Assets::Register(track, std::make_unique<engine::AudioClip>());
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    engine::Assets::Clear();
  }
  engine::AudioSource& music() { return *game::SoundManager::Instance()->Music; }
  bool Front(const std::string& panel) {
    engine::SceneObject* o = Widget(panel);
    // The last sibling is drawn on top, so being in front means having index childCount - 1. A
    // missing or inactive panel counts as not in front.
    return o && o->activeSelf() && o->transform()->GetSiblingIndex() == ui().transform()->childCount() - 1;
  }
};

TEST_F(RunPanelsTest, HelloPauseFreezesTheRunAndContinueRestoresTimeAndMusic) {
  LoadGameScene();
  StartRun();
  ASSERT_TRUE(music().isPlaying());
  ASSERT_TRUE(Tap("PauseButton"));
  EXPECT_FALSE(gm().Joystick->held()) << "the tap went to the button, not to the stick";
  EXPECT_FALSE(gm().Joystick->visible);
  EXPECT_TRUE(gm().isPause);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(Front("UIPause"));
  // The position is taken after the pause and compared twice: equal after 30 steps at time scale
  // 0, different after 10 steps once the run continues.
  engine::Vec3 at = car()->transform()->position();
  Step(30);
  EXPECT_EQ(car()->transform()->position(), at) << "nothing moves while paused";
  ASSERT_TRUE(Tap("ContinueButton"));
  EXPECT_FALSE(gm().isPause);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(Widget("UIPause")->activeSelf());
  Step(10);
  EXPECT_NE(car()->transform()->position(), at);
}

TEST_F(RunPanelsTest, ExitFromPauseEndsTheRunWithoutAReviveOfferAndShowsTheStartScreen) {
  LoadGameScene();
  StartRun();
  auto& overs = Listen(game::GameEventType::Game_GameOver);
  ASSERT_TRUE(Tap("PauseButton"));
  ASSERT_TRUE(Tap("ExitButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(gm().isStart);
  ASSERT_EQ(overs.size(), 1u);
  // The event's first parameter is false for a run ended by choice, and the wait below confirms
  // that no revive offer follows.
  EXPECT_FALSE(overs[0].Params[0].Get<bool>());
  EXPECT_FALSE(car()->activeSelf());
  EXPECT_TRUE(Widget("UIStart")->activeSelf());
  EXPECT_FALSE(Widget("UIPause")->activeSelf());
  // Three seconds of steps leave room for an offer that would come with a delay, not just at once.
  Step(3 * 60);
  EXPECT_EQ(TimesShown("UIRevive"), 0);
}

TEST_F(RunPanelsTest, ThePassPanelPaysTheRewardAtOnceAndFreezesTheGameOnceItHasArrived) {
  LoadGameScene();
  struct Case {
    // The expected rewards agree with ten coins a level up to a limit of 100: level 3 gives 30,
    // level 10 gives 100 and level 12 still gives 100.
    int level, reward;
  } cases[] = {{3, 30}, {10, 100}, {12, 100}};
  // Carried through the loop, because each show pays out again on top of the last: 30, then 130,
  // then 230 above the starting balance.
  int balance = gm().CoinCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    level().Level = c.level;
    auto* pass = ui().Show<game::UIPass>(true);
    EXPECT_EQ(pass->RewardNum->text, "X " + std::to_string(c.reward));
    balance += c.reward;
    EXPECT_EQ(gm().CoinCount(), balance);
    // One step is enough for the new balance to reach the file, while the panel is still on its
    // way in.
    Step();
    EXPECT_EQ(ReadFile("Coin.json"), "{\"CoinCount\":" + std::to_string(balance) + "}\n");
    EXPECT_GT(pass->transform()->localPosition().y, 0) << "sliding in from above";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Step(30);
    EXPECT_EQ(pass->transform()->localPosition(), engine::Vec3(0));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The panel has left time frozen. Without this the next case would start at scale 0 and fail
    // the check for a running game during the slide.
    engine::Time::SetTimeScale(1);
  }
  ASSERT_TRUE(Tap("UIPass", "BackButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Widget("UIPass")->activeSelf());
  EXPECT_TRUE(car()->activeSelf()) << "the next run is prepared at once";
  EXPECT_TRUE(Widget("LevelButton")->activeSelf());
}

TEST_F(RunPanelsTest, OneRevivePerRunAndANewRunAllowsItAgain) {
  LoadGameScene();
  StartRun();
  auto* revive = ui().Show<game::UIRevive>(true);
  ASSERT_EQ(game::UIRevive::Instance(), revive);
  EXPECT_FLOAT_EQ(revive->fillImage->fillAmount, 1);
  EXPECT_FALSE(revive->ReviveButton->enabled()) << "no rewarded video is loaded";
  // The flag forbids: false enables the button and true greys it.
  revive->isForbidRevive(false);  // as when a video is loaded
  EXPECT_TRUE(revive->ReviveButton->enabled());
  EXPECT_EQ(revive->ReviveButton->GetComponent<engine::Image>()->color, engine::Color::White());

  // The video was clicked but earned nothing; only IsGetReward decides whether the run is revived.
  revive->OnRewardClosed({.IsGetReward = false, .IsClicked = true});
  EXPECT_TRUE(Widget("UIRevive")->activeSelf()) << "no reward: the player may choose again";
  EXPECT_FALSE(revive->isRevived);

  // Marks the run as ended, so that isStart being true afterwards proves the reward has resumed
  // it.
  gm().isStart = false;
  int runs = gm().GameCount;
  revive->OnRewardClosed({.IsGetReward = true, .IsClicked = false});
  EXPECT_TRUE(revive->isRevived);
  EXPECT_TRUE(gm().isStart);
  EXPECT_TRUE(car()->activeSelf());
  EXPECT_EQ(gm().GameCount, runs) << "a revive is no new run";
  EXPECT_FALSE(Widget("UIRevive")->activeSelf());

  // The same panel is shown again with isRevived still set, which is what disables its button this
  // time.
  ui().Show<game::UIRevive>(true);
  EXPECT_FALSE(revive->ReviveButton->enabled()) << "the second crash of a revived run";
  EXPECT_EQ(revive->ReviveButton->GetComponent<engine::Image>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  Step(40);
  ASSERT_TRUE(Tap("UIRevive", "Restart"));
  // Restart counts as a new run, unlike the revive above, and clears isRevived so that the next
  // crash may be revived again.
  EXPECT_EQ(gm().GameCount, runs + 1);
  EXPECT_FALSE(revive->isRevived);
  EXPECT_FALSE(Widget("UIRevive")->activeSelf());
}

TEST_F(RunPanelsTest, GivingUpOnTheReviveShowsTheStartScreenOnTop) {
  LoadGameScene();
  StartRun();
  ui().Show<game::UIRevive>(true);
  Step(40);
  ASSERT_TRUE(Tap("NoRevive"));
  EXPECT_FALSE(Widget("UIRevive")->activeSelf());
  EXPECT_TRUE(Front("UIStart"));
}

}  // namespace
