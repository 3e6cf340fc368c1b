// Two hands on the real game scene, through the platforms' pointer door: the thumb holds the stick
// while a finger of the other hand pauses and continues the run.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_manager.h"
#include "support/game_scene_fixture.h"

namespace {

using engine::PointerPhase;
using engine::SendPointer;

// Drives the scene with two pointer ids at once and checks that each finger keeps its own role.
// The thumb goes down on open ground and stays down for the whole test, while the index finger
// makes complete taps on buttons found by name. Each input is followed by a step before the run's
// state is read.
class TwoHandsTest : public testing_support::GameSceneTest {
 protected:
  engine::Vec2 CentreOf(const std::string& name) {
    engine::SceneObject* o = Widget(name);
    EXPECT_NE(o, nullptr) << name;
    // A missing widget fails the check but still returns a point, so the test goes on without
    // dereferencing null.
    return o ? engine::WidgetScreenRect(*o, engine::ScreenSize()).center() : engine::Vec2(0);
  }
  void TapWith(int finger, engine::Vec2 at) {
    SendPointer(PointerPhase::Down, at, finger);
    SendPointer(PointerPhase::Up, at, finger);
  }
};

TEST_F(TwoHandsTest, TheOtherHandPausesAndContinuesWhileTheThumbHoldsTheStick) {
  SkipTutorial();
  LoadGameScene();
  StartRun();
  Step(10);
  constexpr int kThumb = 1, kIndex = 2;
  const engine::Vec2 ground(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.25f);
  engine::VirtualJoystick& stick = *gm().Joystick;
  SendPointer(PointerPhase::Down, ground, kThumb);
  // A full radius to the right of the press point brings the direction's x close to 1, hence the
  // 0.9 threshold.
  SendPointer(PointerPhase::Move, ground + engine::Vec2(stick.radius, 0), kThumb);
  Step();
  ASSERT_TRUE(stick.pointerHeld());
  EXPECT_GT(stick.direction().x, 0.9f);

  TapWith(kIndex, CentreOf("PauseButton"));
  Step();
  EXPECT_TRUE(gm().isPause) << "the second finger's tap on pause was dropped";
  EXPECT_TRUE(stick.pointerHeld()) << "the thumb lost the stick";

  TapWith(kIndex, CentreOf("ContinueButton"));
  Step();
  EXPECT_FALSE(gm().isPause);
  ASSERT_TRUE(stick.pointerHeld());
  // No new Down is sent: the stick can swing to the left only if it still follows the thumb's
  // first press.
  SendPointer(PointerPhase::Move, ground - engine::Vec2(stick.radius, 0), kThumb);
  Step();
  EXPECT_LT(stick.direction().x, -0.9f) << "the thumb no longer steers after the taps";

  SendPointer(PointerPhase::Up, ground, kThumb);
  EXPECT_FALSE(stick.pointerHeld());
}

}  // namespace
