// Driving the player car: heading towards the stick, mirrored steering, thrust only while the game
// runs, the camera following, the exhaust skin's emitters and the skin's speed factor.
#include "game/player/car_behavior.h"

#include <stdexcept>
#include <variant>

#include "engine/input/virtual_joystick.h"
#include "game/core/exhaust.h"
#include "game/core/local_save.h"
#include "game/flow/game_manager.h"
#include "player_fixture.h"

namespace game::player_test {
namespace {

// The fixture leaves a car that is switched on, bound to the stick and already driving for one
// frame.
class CarBehaviorTest : public PlayerTest {
 protected:
  // The order matters: the scene must be loaded before the game manager and its joystick can be
  // fetched, and the car is switched on before play starts.
  void SetUp() override {
    PlayerTest::SetUp();
    Load();
    game = &gm();
    stick = game->Joystick;
    SwitchOn();
    Play();
    Step(1);
  }
  // Degrees about Z, counted anticlockwise from straight up: left is +90 and right is -90.
  float Heading() const { return engine::AngleZ(car.object->transform()->rotation()); }

  engine::VirtualJoystick* stick = nullptr;
  GameManager* game = nullptr;
};

TEST_F(CarBehaviorTest, WithoutTheStickTheCarAcceleratesStraightAhead) {
  StepSeconds(0.5f);
  float early = car.body->velocity().y;
  StepSeconds(0.5f);
  Vec3 p = car.object->transform()->position();
  EXPECT_GT(p.y, 0.1f);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_GT(car.body->velocity().y, early);
  EXPECT_NEAR(Heading(), 0, 1e-3);
}

// Each frame closes 5% of the angle still left, not of the whole turn. From 0 to 90 the first
// frame gives 4.5; 85.5 is then left, so the second adds 4.275 and reaches 8.775.
TEST_F(CarBehaviorTest, TheCarTurnsTowardsTheStickFivePercentAFrame) {
  stick->SetDirection({-1, 0});  // left: heading +90
  Step(1);
  EXPECT_NEAR(Heading(), 4.5f, 0.01f);
  Step(1);
  EXPECT_NEAR(Heading(), 4.5f + 85.5f * 0.05f, 0.02f);
}

// Mirroring flips only the stick's x, so up and down keep their headings. (-3, -3) becomes (3,
// -3), which is down and right, -135. The length of the stick vector does not matter.
TEST_F(CarBehaviorTest, HeadingsForStickDirectionsPlainAndMirrored) {
  struct Row {
    Vec2 stick;
    bool invert;
    float heading;
  };
  const Row rows[] = {
      {{0, 1}, false, 0}, {{-1, 0}, false, 90}, {{0, -1}, false, 180}, {{1, 0}, false, -90}, {{1, 1}, false, -45},
      {{0, 1}, true, 0},  {{1, 0}, true, 90},   {{-1, 0}, true, -90},  {{0, -1}, true, 180}, {{-3, -3}, true, -135},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.stick.x << "," << row.stick.y << (row.invert ? " mirrored" : ""));
    // The car must start away from its goal for the turn to show, so the rows that expect 0 begin
    // at 30.
    car.object->transform()->SetRotation(engine::RotationZ(row.heading == 0 ? 30 : 0));
    car.behavior->turnInvert = row.invert;
    stick->SetDirection(row.stick);
    StepSeconds(4);
    // The expected heading is undone first and the rest compared with 0. Comparing the angles
    // directly would fail for 180, which may also read as -180.
    EXPECT_NEAR(std::fabs(engine::AngleZ(engine::RotationZ(-row.heading) * car.object->transform()->rotation())), 0,
                0.05f);
  }
}

TEST_F(CarBehaviorTest, LettingGoOfTheStickKeepsTurningToItsLastDirection) {
  stick->Press({0, 0});
  stick->Drag({80, 0});  // right
  stick->Release();
  // A drag back onto the centre names no direction either.
  stick->Press({0, 0});
  // A zero vector has no angle. If it were taken as a direction, the target to the right would be
  // lost.
  stick->Drag({0, 0});
  StepSeconds(4);
  EXPECT_NEAR(Heading(), -90, 0.05f);
}

TEST_F(CarBehaviorTest, NothingDrivesWhileTheGameIsNotRunning) {
  struct Row {
    const char* state;
    bool isStart, isPause;
  };
  for (Row row : {Row{"before play", false, false}, Row{"paused", true, true}, Row{"after the run", false, true}}) {
    SCOPED_TRACE(row.state);
    car.object->transform()->SetPositionAndRotation({1, 2, 0}, engine::Identity());
    // The car still carries speed from the frames driven before, and that alone would move it
    // while the game stands.
    car.body->SetVelocity({0, 0});
    game->isStart = row.isStart;
    game->isPause = row.isPause;
    // The camera is set away from the car, at x 0 and y 0 against 1 and 2, so a camera that still
    // followed would be seen to move.
    camera->transform()->SetPosition({0, 0, -10});
    stick->SetDirection({-1, 0});
    StepSeconds(1);
    EXPECT_EQ(car.object->transform()->position(), Vec3(1, 2, 0));
    EXPECT_NEAR(Heading(), 0, 1e-4);
    EXPECT_EQ(camera->transform()->position(), Vec3(0, 0, -10));
  }
}

TEST_F(CarBehaviorTest, TheCameraFollowsUntilToldNotTo) {
  StepSeconds(1);
  Vec3 p = car.object->transform()->position();
  // Only x and y follow; the camera keeps its own depth of -10.
  EXPECT_EQ(camera->transform()->position(), Vec3(p.x, p.y, -10));
  car.behavior->moveCamera = false;
  StepSeconds(1);
  EXPECT_EQ(camera->transform()->position(), Vec3(p.x, p.y, -10));
  EXPECT_GT(car.object->transform()->position().y, p.y);
}

// The factor multiplies the base values: 30 * 1.05 = 31.5 and 3 * 1.05 = 3.15. Switching on again
// puts 30 and 3 back, so factors from earlier runs do not pile up.
TEST_F(CarBehaviorTest, SwitchingOffAndOnKeepsOneStickBindingAndTheBaseSpeeds) {
  Send(GameEventType::Skill_Speed, {1.05f});
  EXPECT_FLOAT_EQ(car.behavior->MoveSpeed, 31.5f);
  EXPECT_FLOAT_EQ(car.behavior->TurnSpeed, 3.15f);
  car.behavior->SetActived(false);
  EXPECT_FALSE(car.object->activeSelf());
  EXPECT_FALSE(car.behavior->Trail_L->enabled());
  car.behavior->SetActived(true);
  EXPECT_TRUE(car.behavior->Trail_R->enabled());
  // SetUp has already switched the car on once. A second listener here would mean that a single
  // removal no longer frees the stick.
  EXPECT_EQ(stick->listenerCount(), 1);
  EXPECT_EQ(car.behavior->MoveSpeed, 30);
  EXPECT_EQ(car.behavior->TurnSpeed, 3);
  // Init forgets the target: the car keeps whatever heading it has.
  stick->SetDirection({1, 0});
  StepSeconds(0.2f);
  float heading = Heading();
  // The car is stopped partway through its turn to the right, so any target that survived Init
  // would go on turning it.
  car.behavior->Init();
  StepSeconds(1);
  EXPECT_NEAR(Heading(), heading, 1e-3);
}

// What the level objectives do at a pass: one RemoveJoystick, after which the stick steers nothing.
TEST_F(CarBehaviorTest, OneRemoveTakesTheStickAway) {
  car.behavior->RemoveJoystick();
  EXPECT_EQ(stick->listenerCount(), 0);
  stick->SetDirection({-1, 0});
  StepSeconds(1);
  EXPECT_NEAR(Heading(), 0, 1e-3);
}

// Building a second car takes the speed event over from the first, so one sent factor never
// reaches two cars.
TEST_F(CarBehaviorTest, OnlyTheNewestCarTakesTheSpeedFactor) {
  Car second = BuildCar(*engine::Engine::Instance().activeScene());
  Send(GameEventType::Skill_Speed, {2.0f});
  EXPECT_EQ(second.behavior->MoveSpeed, 60);
  EXPECT_EQ(car.behavior->MoveSpeed, 30);
  // A factor that is not a float is a programming error and reaches the sender.
  EXPECT_THROW(Send(GameEventType::Skill_Speed, {int32_t(2)}), std::bad_variant_access);
}

// Skins 21 to 24 light the same index on both sides, 25 and 26 mix two kinds, and a number outside
// 21 to 26 lights none. With nothing saved the car looks like skin 21.
TEST_F(CarBehaviorTest, TheSavedExhaustLightsItsEmitterPair) {
  struct Row {
    std::optional<int> saved;
    int left, right;  // -1: none
  };
  const Row rows[] = {{std::nullopt, 0, 0}, {21, 0, 0}, {22, 1, 1},   {23, 2, 2}, {24, 3, 3},
                      {25, 3, 1},           {26, 2, 3}, {27, -1, -1}, {5, -1, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.saved ? std::to_string(*row.saved) : "nothing saved");
    LocalSave::DeleteFile(GameConst::FileName_Exhaust);
    if (row.saved) LocalSave::Write(GameConst::FileName_Exhaust, Exhaust{*row.saved});
    // The car is not switched off between rows, so switching on must read the saved skin again and
    // also put out the pair lit by the row before. The loop checks all four emitters on each side
    // for that reason.
    car.behavior->SetActived(true);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(car.psL[size_t(i)]->activeSelf(), i == row.left) << "left " << i;
      EXPECT_EQ(car.psR[size_t(i)]->activeSelf(), i == row.right) << "right " << i;
      EXPECT_EQ(car.psL[size_t(i)]->GetComponent<engine::ParticleSystem>()->isPlaying(), i == row.left);
    }
  }
  car.behavior->SetActived(false);
  for (SceneObject* emitter : car.psL) EXPECT_FALSE(emitter->activeSelf());
  for (SceneObject* emitter : car.psR) EXPECT_FALSE(emitter->activeSelf());
}

}  // namespace
}  // namespace game::player_test
