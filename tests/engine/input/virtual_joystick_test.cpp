// The stick lives on an object of a plain scene; pointer input is in screen pixels.
#include "engine/input/virtual_joystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/keyboard_stick.h"

namespace {

using engine::Vec2;
using engine::VirtualJoystick;

// Each test gets a new instance of this fixture, so the stick's settings, its bindings and the
// recorded directions start afresh every time.
class JoystickTest : public ::testing::Test {
 protected:
  engine::Scene scene{"Joystick"};
  // Must stay declared after the scene: members are initialised in declaration order, and this
  // initialiser already creates an object in it.
  VirtualJoystick* stick = scene.CreateObject("stick")->AddComponent<VirtualJoystick>();
  std::vector<Vec2> heard;
  // The owner is only the key a binding can later be removed by; whichever key is given, the
  // directions land in the same list.
  void Listen(const void* owner) {
    stick->AddMoveListener(owner, [this](Vec2 d) { heard.push_back(d); });
  }
};

TEST_F(JoystickTest, DragReportsTheClampedDirectionFromTheCentre) {
  stick->position = Vec2(100, 200);
  stick->radius = 80;
  Listen(this);
  // The press is well off the centre, yet it only marks the stick as held; listeners first hear of
  // a direction on a drag.
  stick->Press(Vec2(300, 300));
  EXPECT_TRUE(stick->held());
  EXPECT_TRUE(heard.empty());
  struct Case {
    Vec2 screen, direction;
  };
  // Offsets from the centre are divided by the radius: 40 of 80 pixels gives 0.5. The last point
  // is (240, 320) away, a length of 400, so it is cut to length 1 and keeps its heading, (0.6,
  // 0.8).
  for (Case c : {Case{{140, 200}, {0.5f, 0}}, {{100, 120}, {0, -1}}, {{100 + 240, 200 + 320}, {0.6f, 0.8f}}}) {
    heard.clear();
    stick->Drag(c.screen);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].x, c.direction.x, 1e-6);
    EXPECT_NEAR(heard[0].y, c.direction.y, 1e-6);
    EXPECT_EQ(stick->direction(), heard[0]);
  }
  heard.clear();
  // Letting go zeroes the direction without an event, so a listener that needs to know of the stop
  // has to ask the stick.
  stick->Release();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->direction(), Vec2(0));
  EXPECT_TRUE(heard.empty());
}

// A finger inside the dead zone steers nothing; beyond it the rest of the travel spans the whole
// range, so the edge still gives full deflection. Keys are not touched by it.
TEST_F(JoystickTest, TheDeadZoneSwallowsSmallDeflectionsAndRescalesTheRest) {
  stick->position = Vec2(100, 200);
  stick->radius = 80;
  stick->deadZone = 0.25f;
  stick->Press(Vec2(100, 200));
  struct Case {
    Vec2 screen, direction;
  };
  // The dead zone is 0.25 of 80, or 20 pixels. Offsets of 10 and of exactly 20 give zero; 50
  // pixels is 0.625 of the radius, and (0.625 - 0.25) / 0.75 = 0.5. At 80 pixels and beyond the
  // length is 1.
  for (Case c : {Case{{110, 200}, {0, 0}}, {{100, 220}, {0, 0}}, {{150, 200}, {0.5f, 0}}, {{100, 120}, {0, -1}},
                 {{100, 500}, {0, 1}}}) {
    stick->Drag(c.screen);
    EXPECT_NEAR(stick->direction().x, c.direction.x, 1e-6) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(stick->direction().y, c.direction.y, 1e-6) << c.screen.x << "," << c.screen.y;
  }
  stick->Release();
  // 0.1 lies below the dead zone of 0.25 and would be swallowed if it came from a drag.
  stick->SetDirection(Vec2(0.1f, 0));
  EXPECT_EQ(stick->direction(), Vec2(0.1f, 0));
}

TEST_F(JoystickTest, SetDirectionClampsAndZeroIsSilent) {
  Listen(this);
  // Length 5, so it is scaled down to (0.6, 0.8).
  stick->SetDirection(Vec2(3, 4));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].x, 0.6f, 1e-6);
  EXPECT_NEAR(heard[0].y, 0.8f, 1e-6);
  EXPECT_TRUE(stick->held());
  // A zero direction also ends the hold, but the count of events stays at one.
  stick->SetDirection(Vec2(0));
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(stick->direction(), Vec2(0));
  EXPECT_FALSE(stick->held());
}

TEST_F(JoystickTest, AddingTwiceBindsTwiceAndRemoveUnbindsTheLast) {
  int owner = 0, other = 0;
  int calls = 0;
  // The three amounts differ by powers of ten, so the sum shows which bindings ran: 111 is all of
  // them, and 101 means the owner's later one (10) went while its first (1) stayed.
  stick->AddMoveListener(&owner, [&](Vec2) { calls += 1; });
  stick->AddMoveListener(&other, [&](Vec2) { calls += 100; });
  stick->AddMoveListener(&owner, [&](Vec2) { calls += 10; });
  stick->SetDirection(Vec2(1, 0));
  EXPECT_EQ(calls, 111);
  stick->RemoveMoveListener(&owner);
  EXPECT_EQ(stick->listenerCount(), 2);
  calls = 0;
  stick->SetDirection(Vec2(1, 0));
  EXPECT_EQ(calls, 101);
  stick->RemoveMoveListener(&owner);
  stick->RemoveMoveListener(&owner);  // nothing left to unbind
  EXPECT_EQ(stick->listenerCount(), 1);
}

// Bindings made during an event wait for the next one; one removed during it is not called again.
TEST_F(JoystickTest, ListenersMayChangeTheListDuringAnEvent) {
  int self = 0, victim = 0, late = 0;
  std::vector<const char*> calls;
  // The first listener unbinds itself and the next one and binds a third, all while the event is
  // being delivered. Only "late" is left afterwards, hence the count of 1.
  stick->AddMoveListener(&self, [&](Vec2) {
    calls.push_back("self");
    stick->RemoveMoveListener(&self);
    stick->RemoveMoveListener(&victim);
    stick->AddMoveListener(&late, [&](Vec2) { calls.push_back("late"); });
  });
  stick->AddMoveListener(&victim, [&](Vec2) { calls.push_back("victim"); });
  EXPECT_EQ(stick->listenerCount(), 2);
  stick->SetDirection(Vec2(0, 1));
  EXPECT_EQ(calls, std::vector<const char*>{"self"});
  EXPECT_EQ(stick->listenerCount(), 1);
  calls.clear();
  stick->SetDirection(Vec2(0, 1));
  EXPECT_EQ(calls, std::vector<const char*>{"late"});
}

TEST(KeyboardStick, KeysGiveAUnitDirection) {
  const float d = 0.70710677f;
  struct Case {
    bool up, down, left, right;
    Vec2 expected;
  };
  // Opposite keys cancel before the length is made 1: up, down and right together leave (1, 0),
  // while down and left give a diagonal with 0.7071 on each axis. Up is positive y here.
  for (Case c : {Case{false, false, false, false, {0, 0}},
                 {true, false, false, false, {0, 1}},
                 {false, true, true, false, {-d, -d}},
                 {true, true, false, true, {1, 0}},
                 {true, true, true, true, {0, 0}}}) {
    Vec2 v = engine::StickFromKeys(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(v.x, c.expected.x, 1e-6);
    EXPECT_NEAR(v.y, c.expected.y, 1e-6);
  }
}

}  // namespace

namespace {

TEST_F(JoystickTest, AFloatingStickAppearsUnderTheFingerAndHidesWhenLetGo) {
  stick->dynamic = true;
  stick->visible = false;
  stick->radius = 50;
  Listen(this);
  stick->Press(Vec2(300, 120));
  EXPECT_TRUE(stick->visible);
  EXPECT_EQ(stick->position, Vec2(300, 120)) << "centred where the finger came down";
  // The press moved the centre to (300, 120), so this is 50 pixels from it, the whole radius.
  stick->Drag(Vec2(300, 170));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], Vec2(0, 1));
  stick->Release();
  EXPECT_FALSE(stick->visible);
  stick->SetDirection(Vec2(1, 0));  // keys show it too
  EXPECT_TRUE(stick->visible);
  stick->SetDirection(Vec2(0));
  EXPECT_FALSE(stick->visible);
  // Neither the release nor the keys moved the centre, so the position of the earlier press is
  // what a fixed stick now keeps.
  stick->dynamic = false;
  stick->Press(Vec2(10, 10));
  EXPECT_EQ(stick->position, Vec2(300, 120)) << "a fixed stick stays where it is";
}

}  // namespace
