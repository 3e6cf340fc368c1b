// Esc or a lost focus pauses a run in play, and nothing else.
#include "demo/device_pause.h"

#include "engine/core/time.h"
#include "engine/platform/platform_events.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

using DevicePauseTest = DriveTest;

// Sends device events to the town and counts it as paused only when the menu is shown and time
// stands still, so half a pause fails. No frame is stepped between an event and its check, so the
// pause must happen within the send.
bool Paused(GameMasterLoop* l) { return l->pauseMenu->activeSelf() && Time::timeScale() == 0; }

TEST_F(DevicePauseTest, TheDeviceAsksAndARunInPlayPauses) {
  LoadTown();
  GameMasterLoop* l = loop();
  PlatformEvents::Send(PlatformEvent::PauseRequested);
  EXPECT_FALSE(Paused(l)) << "the countdown runs on";

  ASSERT_TRUE(StepUntil([&] { return l->gameStarted; }, 60 * 4));
  PlatformEvents::Send(PlatformEvent::FocusGained);
  EXPECT_FALSE(Paused(l));
  PlatformEvents::Send(PlatformEvent::FocusLost);
  EXPECT_TRUE(Paused(l));
  EXPECT_TRUE(l->resumeButton->activeSelf());
  // Without this the run would still be paused, and the next event would prove nothing.
  l->resume();
  PlatformEvents::Send(PlatformEvent::PauseRequested);
  EXPECT_TRUE(Paused(l));
}

TEST_F(DevicePauseTest, AfterTheCrashTheGameOverMenuStaysAsItIs) {
  LoadTown();
  GameMasterLoop* l = loop();
  ASSERT_TRUE(StepUntil([&] { return l->gameStarted; }, 60 * 4));
  // The end of the run is set by hand, without a crash. Time running on and the hidden resume
  // button tell this menu from a pause.
  l->gameOver = true;
  l->gameOverMenuShow();
  PlatformEvents::Send(PlatformEvent::PauseRequested);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(l->resumeButton->activeSelf());
}

}  // namespace
}  // namespace demo_test
