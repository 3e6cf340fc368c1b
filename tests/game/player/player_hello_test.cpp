// How the player fixture is used: load the scene (camera, pools, the car as its template builds
// it), switch the car on the way a run start does, step frames, look.
#include "player_fixture.h"

namespace game::player_test {
namespace {

class PlayerHello : public PlayerTest {};

TEST_F(PlayerHello, ACarSwitchedOnForARunShowsItselfAndItsExhaust) {
  Load(2001);
  car.behavior->SetActived(true);
  car.behavior->Init();
  Step(1);
  EXPECT_EQ(engine::Engine::Instance().activeScene()->FindWithTag(GameConst::player_Tag), car.object);
  EXPECT_TRUE(car.behavior->Actived());
  EXPECT_TRUE(car.psL[0]->activeSelf());
  EXPECT_FALSE(car.bubble->activeSelf());
  // No game controller: the run never starts, so the car stands still.
  Step(30);
  EXPECT_EQ(car.object->transform()->position(), Vec3(0));
}

}  // namespace
}  // namespace game::player_test
