// The device's pause requests (focus lost, Esc, a gamepad's start) pause a running game as the
// HUD's pause button does, and do nothing outside play.
#include "game/flow/platform_pause.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/platform/platform_events.h"
#include "game/flow/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::PlatformEvent;
using engine::PlatformEvents;

class PlatformPauseTest : public testing_support::GameSceneTest {};

TEST_F(PlatformPauseTest, OnlyARunningGamePausesAndOnlyOnce) {
  LoadGameScene();
  SkipTutorial();
  PlatformEvents::Send(PlatformEvent::FocusLost);
  EXPECT_FALSE(gm().isPause) << "the start screen has nothing to pause";
  EXPECT_EQ(TimesShown("UIPause"), 0);

  for (PlatformEvent asked : {PlatformEvent::FocusLost, PlatformEvent::PauseRequested}) {
    StartRun();
    Step(30);
    ASSERT_TRUE(gm().CheckGameStart());
    const int shownBefore = TimesShown("UIPause");
    PlatformEvents::Send(PlatformEvent::FocusGained);
    EXPECT_FALSE(gm().isPause) << "coming back does not pause";
    PlatformEvents::Send(asked);
    EXPECT_TRUE(gm().isPause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(game::SoundManager::Instance()->Music->isPlaying());
    PlatformEvents::Send(asked);
    EXPECT_EQ(TimesShown("UIPause"), shownBefore + 1) << "an open pause is not opened again";
    // The pause panel's continue.
    gm().isPause = false;
    engine::Time::SetTimeScale(1);
  }
}

}  // namespace
