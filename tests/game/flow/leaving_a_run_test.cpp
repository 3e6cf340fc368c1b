// Every way out of a run ends it, whatever the run was doing: on the real game scene, each way of
// leaving (home, pause then exit, the revive panel's close, its restart) at each moment of a run
// (the level card up, play, the crash delay, the tutorial's wait, the drive-off after a pass).
// Nothing of the old run may go on or show later, and the next run must be a clean one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/car_skill.h"
#include "game/ui/ui_manager.h"
#include "game/world/coin_refresh.h"
#include "game/world/refresh_manager.h"
#include "support/game_scene_fixture.h"

namespace {

enum class Way { Home, PauseExit, ReviveClose, Restart };
enum class Moment { CardUp, Playing, CrashDelay, TutorialWait, DriveOff };

struct Row {
  Way way;
  Moment moment;
  const char* name;
};

class LeavingARun : public testing_support::GameSceneTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    for (const char* track : {"Sound/BG/1", "Sound/BG/2", "Sound/BG/3", "Sound/BG/4"})
      engine::Assets::Register(track, std::make_unique<engine::AudioClip>());
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    engine::Assets::Clear();
  }

  int ActiveTagged(std::string_view tag) {
    std::vector<engine::SceneObject*> found;
    engine::Engine::Instance().activeScene()->FindGameObjectsWithTag(tag, found);
    int n = 0;
    for (engine::SceneObject* o : found) n += o->activeInHierarchy();
    return n;
  }
  bool Up(const std::string& panel) {
    engine::SceneObject* o = Widget(panel);
    return o && o->activeInHierarchy();
  }
  // The panel drawn over every other shown one.
  engine::SceneObject* FrontPanel() {
    engine::SceneObject* front = nullptr;
    for (engine::Transform* panel : ui().transform()->children())
      if (panel->gameObject()->activeSelf()) front = panel->gameObject();
    return front;
  }
  bool Music() { return game::SoundManager::Instance()->Music->isPlaying(); }

  // Steers clear for SECONDS of play.
  void Play(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      SteerLikeAPlayer();
      Step();
    }
  }
  // An enemy right ahead of the car on its last life.
  void Crash() {
    engine::Vec3 at = car()->transform()->position() + car()->transform()->up() * 1.2f;
    ASSERT_NE(game::PoolMgr::Instance()->GetObjectFromPool("Enemy", at, engine::RotationZ(180)), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !car()->activeSelf(); }, 3 * 60));
  }
  void WaitForRevivePanel() {
    ASSERT_TRUE(StepUntil([&] { return Up("UIRevive"); }, 3 * 60));
  }

  void ReachMoment(Moment moment) {
    if (moment != Moment::TutorialWait) SkipTutorial();
    LoadGameScene();
    if (moment == Moment::CardUp) {
      ASSERT_TRUE(Tap("StartButton"));
      ASSERT_TRUE(StepUntil([&] { return !Up("UIStart"); }, 5 * 60));
      Step(30);
      ASSERT_TRUE(Up("LevelButton"));
      return;
    }
    StartRun();
    if (moment == Moment::TutorialWait) {
      ASSERT_TRUE(Up("UILead"));
      ASSERT_TRUE(Tap("UILead", "lead"));  // the hint: the spawners are due 5 s from now
      Step(60);
      ASSERT_FALSE(gm().islead);
      return;
    }
    Play(4);  // enemies out, coins out with their own timers
    ASSERT_TRUE(gm().isStart) << "crashed before the moment";
    if (moment == Moment::CrashDelay) {
      Crash();
      Step(20);
      ASSERT_FALSE(Up("UIRevive"));
    } else if (moment == Moment::DriveOff) {
      level().PassLevel();
      Step(3);
      ASSERT_TRUE(car()->activeSelf()) << "still driving off";
    }
  }

  void Leave(Way way, Moment moment) {
    switch (way) {
      case Way::Home:
        ASSERT_TRUE(Tap("BackButton"));
        break;
      case Way::PauseExit:
        ASSERT_TRUE(Tap("PauseButton"));
        ASSERT_TRUE(Up("UIPause"));
        ASSERT_TRUE(Tap("ExitButton"));
        break;
      case Way::ReviveClose:
      case Way::Restart:
        if (moment != Moment::CrashDelay) Crash();
        WaitForRevivePanel();
        Step(40);  // it slides in
        ASSERT_TRUE(Tap("UIRevive", way == Way::Restart ? "Restart" : "NoRevive"));
        break;
    }
  }
};

TEST_P(LeavingARun, NothingOfItGoesOnAndTheNextRunIsClean) {
  const Row& row = GetParam();
  ReachMoment(row.moment);
  if (HasFatalFailure()) return;
  Leave(row.way, row.moment);
  if (HasFatalFailure()) return;
  ui().ClearShownPanels();

  if (row.way != Way::Restart) {
    engine::SceneObject* front = Widget("UIStart");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(gm().isStart);
    Step(12 * 60);
    EXPECT_TRUE(front->activeSelf());
    EXPECT_EQ(FrontPanel(), front) << "the start screen stays on top";
    EXPECT_TRUE(ui().shownPanels().empty()) << ui().shownPanels().front() << " came up behind the start screen";
    EXPECT_FALSE(gm().isStart);
    EXPECT_FALSE(car()->activeSelf());
    EXPECT_FALSE(Up("LevelButton"));
    EXPECT_FALSE(Up("UILead"));
    EXPECT_FALSE(Music());
    EXPECT_EQ(ActiveTagged(game::GameConst::enemy_Tag), 0);
    EXPECT_EQ(ActiveTagged(game::GameConst::goods_Tag), 0);
    // The next run with another car, as if bought in the shop meanwhile.
    WriteFile("CarIdFile.json", "{\"CarID\":4}\n");
    ASSERT_TRUE(Tap("StartButton"));
    ASSERT_TRUE(StepUntil([&] { return !Up("UIStart"); }, 5 * 60));
  } else {
    // The same level again at once, its card up; the old run's delays are gone with it.
    EXPECT_FALSE(Up("UIRevive"));
    EXPECT_TRUE(Up("LevelButton"));
    EXPECT_TRUE(car()->activeSelf());
  }
  EXPECT_EQ(ActiveTagged(game::GameConst::enemy_Tag), 0) << "no enemy of the old run is still out";
  Step();
  ASSERT_TRUE(Tap("LevelButton"));
  ASSERT_TRUE(gm().isStart);
  if (row.way != Way::Restart) {
    auto* skill = car()->GetComponent<game::CarSkill>();
    EXPECT_EQ(skill->CarId, game::SkinID::Car4);
    EXPECT_EQ(skill->skin->sprite(), engine::Assets::Load<engine::Sprite>("Sprite/UI/ShopUI/Car/Car4"));
    EXPECT_FLOAT_EQ(gm().largenDuration, 8) << "Car4's guns last a second longer";
  }

  // One coin spawner at its own pace: a coin every 2.5 s (its list grows by one at each).
  std::vector<engine::SceneObject*>& coins = *game::RefreshManager::Instance()->GetRefreshObj<game::CoinRefresh>();
  size_t spawned = 0, listed = coins.size();
  for (int frame = 0; frame < int(5.2f * 60); ++frame) {
    SteerLikeAPlayer();
    Step();
    if (coins.size() > listed) spawned += coins.size() - listed;
    listed = coins.size();
  }
  ASSERT_TRUE(gm().isStart) << "crashed while counting";
  EXPECT_EQ(spawned, 2u);
  EXPECT_FALSE(Up("UIRevive"));

  // One pass: one level-passed panel and one reward.
  auto& passes = Listen(game::GameEventType::Level_Pass);
  int passedLevel = game::LevelManager::Instance()->Level;
  level().PassLevel();
  int balance = gm().CoinCount();
  ASSERT_TRUE(StepUntil([&] { return Up("UIPass"); }, 3 * 60));
  Step(3 * 60);
  EXPECT_EQ(passes.size(), 1u);
  EXPECT_EQ(TimesShown("UIPass"), 1);
  EXPECT_EQ(gm().CoinCount(), balance + 10 * passedLevel);
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    WaysAndMoments, LeavingARun,
    ::testing::Values(Row{Way::Home, Moment::CardUp, "HomeWhileTheCardIsUp"},
                      Row{Way::Home, Moment::Playing, "HomeInPlay"},
                      Row{Way::Home, Moment::CrashDelay, "HomeInTheCrashDelay"},
                      Row{Way::Home, Moment::TutorialWait, "HomeInTheTutorialWait"},
                      Row{Way::Home, Moment::DriveOff, "HomeInTheDriveOff"},
                      Row{Way::PauseExit, Moment::CardUp, "ExitWhileTheCardIsUp"},
                      Row{Way::PauseExit, Moment::Playing, "ExitInPlay"},
                      Row{Way::PauseExit, Moment::CrashDelay, "ExitInTheCrashDelay"},
                      Row{Way::PauseExit, Moment::TutorialWait, "ExitInTheTutorialWait"},
                      Row{Way::PauseExit, Moment::DriveOff, "ExitInTheDriveOff"},
                      // The revive panel comes only after a crash: in play, or (set up here, since
                      // nothing is out to hit) while the tutorial's spawners are still due.
                      Row{Way::ReviveClose, Moment::Playing, "ReviveCloseAfterACrashInPlay"},
                      Row{Way::ReviveClose, Moment::TutorialWait, "ReviveCloseAfterACrashInTheTutorialWait"},
                      Row{Way::Restart, Moment::Playing, "RestartAfterACrashInPlay"},
                      Row{Way::Restart, Moment::TutorialWait, "RestartAfterACrashInTheTutorialWait"}),
    RowName);

class PausedAfterACrash : public LeavingARun {};

// The crash delay can be paused; going on from there resumes the delay, not the dead run's music.
TEST_F(PausedAfterACrash, ContinueKeepsTheMusicOff) {
  ReachMoment(Moment::CrashDelay);
  ASSERT_FALSE(Music());
  ASSERT_TRUE(Tap("PauseButton"));
  Step(30);
  ASSERT_TRUE(Tap("ContinueButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Music());
  WaitForRevivePanel();
}

}  // namespace
