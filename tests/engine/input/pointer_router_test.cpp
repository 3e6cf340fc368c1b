// Where a pointer goes: a press on a widget belongs to the UI for the whole gesture; a press
// anywhere else places the stick under the finger and its drags steer.
#include "engine/input/pointer_router.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_joystick.h"

namespace {

using engine::PointerPhase;
using engine::PointerRouter;
using engine::Vec2;

class PointerRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stick->radius = 50;
    stick->AddMoveListener(this, [this](Vec2 d) { moves.push_back(d); });
    // One button: the rectangle (0,0)-(100,40).
    router.SetUi([](Vec2 p) { return p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 40; },
                 [this](PointerPhase phase, Vec2 p) {
                   ui.push_back({phase, p});
                 });
  }
  struct UiEvent {
    PointerPhase phase;
    Vec2 at;
  };
  PointerRouter router;
  engine::Scene scene{"Pointer"};
  engine::VirtualJoystick* stick = scene.CreateObject("stick")->AddComponent<engine::VirtualJoystick>();
  std::vector<Vec2> moves;
  std::vector<UiEvent> ui;
};

TEST_F(PointerRouterTest, APressOnAWidgetIsTheUisWholeGesture) {
  router.Down({50, 20}, stick);
  EXPECT_EQ(router.owner(), PointerRouter::Owner::Ui);
  router.Drag({300, 400}, stick);  // dragged off the button: still the UI's
  router.Up({300, 400}, stick);
  ASSERT_EQ(ui.size(), 3u);
  EXPECT_EQ(ui[0].phase, PointerPhase::Down);
  EXPECT_EQ(ui[1].phase, PointerPhase::Move);
  EXPECT_EQ(ui[2].phase, PointerPhase::Up);
  EXPECT_FALSE(stick->held());
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(router.owner(), PointerRouter::Owner::None);
}

TEST_F(PointerRouterTest, APressElsewherePlacesTheStickUnderTheFingerAndDragsSteer) {
  router.Down({200, 300}, stick);
  EXPECT_EQ(router.owner(), PointerRouter::Owner::Stick);
  EXPECT_EQ(stick->position, Vec2(200, 300));
  EXPECT_TRUE(stick->pointerHeld());
  EXPECT_TRUE(moves.empty()) << "the press itself does not steer";
  router.Drag({225, 300}, stick);
  router.Drag({50, 20}, stick);  // over the button: the gesture stays the stick's
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_FLOAT_EQ(moves[0].x, 0.5f);
  EXPECT_NEAR(glm::length(moves[1]), 1, 1e-5f);
  EXPECT_TRUE(ui.empty());
  router.Up({50, 20}, stick);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->direction(), Vec2(0));
  EXPECT_TRUE(ui.empty());
}

TEST_F(PointerRouterTest, WithoutAnActiveStickAPressOffTheWidgetsGoesNowhere) {
  for (bool haveStick : {false, true}) {
    if (haveStick) stick->gameObject()->SetActive(false);
    router.Down({200, 300}, haveStick ? stick : nullptr);
    router.Drag({260, 300}, haveStick ? stick : nullptr);
    router.Up({260, 300}, haveStick ? stick : nullptr);
    EXPECT_EQ(router.owner(), PointerRouter::Owner::None);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(ui.empty());
  }
}

TEST_F(PointerRouterTest, ANewPressAfterALostReleaseEndsTheOldGestureFirst) {
  router.Down({50, 20}, stick);
  router.Down({200, 300}, stick);  // the release never came
  ASSERT_EQ(ui.size(), 2u);
  EXPECT_EQ(ui[1].phase, PointerPhase::Up);
  EXPECT_EQ(router.owner(), PointerRouter::Owner::Stick);
}

// Fingers 1 and 2 on a phone: whichever lands first off the widgets steers, a button pressed by
// another finger meanwhile still works, and a finger that finds the stick taken does nothing.
TEST_F(PointerRouterTest, TheFirstFingerOffTheWidgetsHoldsTheStickWhileAnotherPressesAButton) {
  router.Down(1, {50, 20}, stick);    // finger 1 on the button
  router.Down(2, {200, 300}, stick);  // finger 2 elsewhere: the stick
  EXPECT_EQ(router.owner(1), PointerRouter::Owner::Ui);
  EXPECT_EQ(router.owner(2), PointerRouter::Owner::Stick);
  router.Drag(2, {225, 300}, stick);
  router.Down(3, {400, 500}, stick);  // a third finger: the stick is taken
  EXPECT_EQ(router.owner(3), PointerRouter::Owner::None);
  router.Drag(3, {500, 500}, stick);
  EXPECT_EQ(stick->position, Vec2(200, 300)) << "the ignored finger does not move the stick";
  router.Up(1, {50, 20}, stick);
  ASSERT_EQ(ui.size(), 2u);
  EXPECT_EQ(ui[0].phase, PointerPhase::Down);
  EXPECT_EQ(ui[1].phase, PointerPhase::Up);
  EXPECT_TRUE(stick->pointerHeld()) << "lifting the button finger leaves the steering alone";
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_FLOAT_EQ(moves[0].x, 0.5f);
  router.Up(3, {500, 500}, stick);
  EXPECT_TRUE(stick->pointerHeld()) << "only the finger holding the stick releases it";
  router.Up(2, {225, 300}, stick);
  EXPECT_FALSE(stick->held());
  router.Down(3, {100, 200}, stick);  // a new touch may take it now
  EXPECT_EQ(router.owner(3), PointerRouter::Owner::Stick);
  EXPECT_EQ(stick->position, Vec2(100, 200));
}

TEST_F(PointerRouterTest, ASecondFingerOnAWidgetWhileOneIsHeldThereIsIgnored) {
  router.Down(1, {50, 20}, stick);
  router.Down(2, {60, 30}, stick);
  router.Drag(2, {70, 30}, stick);
  router.Up(2, {70, 30}, stick);
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_EQ(router.owner(1), PointerRouter::Owner::Ui);
  router.Up(1, {50, 20}, stick);
  EXPECT_EQ(ui.size(), 2u);
}

}  // namespace
