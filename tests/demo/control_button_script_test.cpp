// The steering buttons, pressed through the screen: press steers, lift stops, sliding off the
// button keeps steering, and a pause never leaves the car steering on its own.
#include "demo/control_button_script.h"

#include "engine/platform/platform_events.h"
#include "engine/ui/button.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

class ControlButtonScriptTest : public DriveTest {
 protected:
  SimpleCarController* StartRun() {
    LoadTown();
    EXPECT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
    return loop()->carController;
  }
};

TEST_F(ControlButtonScriptTest, SlidingOffTheButtonKeepsSteeringUntilTheFingerLifts) {
  LoadTown();
  Press(loop()->turnLeftButton);  // during the countdown the button is hidden
  Step(1);
  EXPECT_EQ(loop()->carController->horizontal, 0);
  Release(loop()->turnLeftButton);

  SimpleCarController* car = StartRun();
  Press(loop()->turnLeftButton);
  EXPECT_EQ(car->horizontal, -1);
  Pointer(PointerPhase::Move, {270, 600});  // off the button, into the street
  Step(10);
  EXPECT_EQ(car->horizontal, -1);
  EXPECT_TRUE(car->buttonDown);
  Pointer(PointerPhase::Up, {270, 600});
  EXPECT_EQ(car->horizontal, 0);
  EXPECT_FALSE(car->buttonDown);
}

TEST_F(ControlButtonScriptTest, EachButtonSteersItsOwnWayAndTheKeysSteerWhenNoButtonIsHeld) {
  SimpleCarController* car = StartRun();
  Press(loop()->turnRightButton);
  Input::SetKey(AxisKey::A, true);
  Step(3);
  EXPECT_EQ(car->horizontal, 1);  // the held button wins over the keys
  Release(loop()->turnRightButton);
  Step(3);
  EXPECT_EQ(car->horizontal, -1);
  Input::SetKey(AxisKey::A, false);
  Step(3);
  EXPECT_EQ(car->horizontal, 0);
}

// Held through a pause (Esc, a lost focus) and lifted while the menu was up: after Resume the
// car goes straight, whether the release reached the hidden button or not.
TEST_F(ControlButtonScriptTest, ACarSteeredIntoAPauseGoesStraightAfterResume) {
  for (PlatformEvent pause : {PlatformEvent::PauseRequested, PlatformEvent::FocusLost}) {
    SCOPED_TRACE(int(pause));
    SimpleCarController* car = StartRun();
    const Vec2 at = Centre(loop()->turnRightButton);
    Pointer(PointerPhase::Down, at);
    Step(1);
    ASSERT_EQ(car->horizontal, 1);
    PlatformEvents::Send(pause);
    ASSERT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(car->horizontal, 0) << "the hidden button lets go of the car";
    Pointer(PointerPhase::Up, at);
    Tap(loop()->resumeButton);
    ASSERT_EQ(Time::timeScale(), 1);
    const float heading = car->transform()->eulerAngles().y;
    Step(60);
    EXPECT_EQ(car->horizontal, 0);
    EXPECT_NEAR(DeltaAngle(heading, car->transform()->eulerAngles().y), 0, 2);
    Press(loop()->turnRightButton);
    EXPECT_EQ(car->horizontal, 1) << "and steers again at the next press";
    Release(loop()->turnRightButton);
    Engine::Instance().Shutdown();
  }
}

}  // namespace
}  // namespace demo_test
