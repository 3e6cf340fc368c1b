// How the player fixture is used: load the game scene, switch the car on the way a run start
// does, step frames, look.
#include "player_fixture.h"

namespace game::player_test {
namespace {

class PlayerHello : public PlayerTest {};

TEST_F(PlayerHello, ACarSwitchedOnForARunShowsItselfAndItsExhaust) {
  Load();
  SwitchOn();
  Step(1);
  EXPECT_EQ(engine::Engine::Instance().activeScene()->FindWithTag(GameConst::player_Tag), car.object);
  EXPECT_TRUE(car.behavior->Actived());
  EXPECT_TRUE(car.psL[0]->activeSelf());
  EXPECT_FALSE(car.bubble->activeSelf());
  // Play has not begun (no tap on the goal card): the car stands still.
  Step(30);
  EXPECT_EQ(car.object->transform()->position(), Vec3(0));
}

}  // namespace
}  // namespace game::player_test
