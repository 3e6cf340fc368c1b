// The steering buttons: press steers, lift stops, sliding off the button keeps steering.
#include "demo/control_button_script.h"

#include "demo/demo_button.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

using ControlButtonScriptTest = DriveTest;

TEST_F(ControlButtonScriptTest, SlidingOffTheButtonKeepsSteeringUntilTheFingerLifts) {
  LoadTown();
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  SimpleCarController* car = loop()->carController;
  DemoButton* left = loop()->turnLeftButton;
  left->PointerDown();
  EXPECT_EQ(car->horizontal, -1);
  left->PointerExit();
  Step(10);
  EXPECT_EQ(car->horizontal, -1);
  EXPECT_TRUE(car->buttonDown);
  left->PointerUp();
  EXPECT_EQ(car->horizontal, 0);
  EXPECT_FALSE(car->buttonDown);
}

TEST_F(ControlButtonScriptTest, EachButtonSteersItsOwnWayAndTheKeysSteerWhenNoButtonIsHeld) {
  LoadTown();
  ASSERT_TRUE(StepUntil([&] { return loop()->gameStarted; }, 60 * 4));
  SimpleCarController* car = loop()->carController;
  loop()->turnRightButton->PointerDown();
  Input::SetKey(AxisKey::A, true);
  Step(3);
  EXPECT_EQ(car->horizontal, 1);  // the held button wins over the keys
  loop()->turnRightButton->PointerUp();
  Step(3);
  EXPECT_EQ(car->horizontal, -1);
  Input::SetKey(AxisKey::A, false);
  Step(3);
  EXPECT_EQ(car->horizontal, 0);
}

}  // namespace
}  // namespace demo_test
