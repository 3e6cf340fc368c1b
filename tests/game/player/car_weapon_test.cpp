// The gun ability and its bullets: volleys, invincibility while firing, bullet flight and lifetime.
#include "game/player/car_weapon.h"

#include "game/core/game_timer.h"
#include "game/core/pool.h"
#include "player_fixture.h"

namespace game::player_test {
namespace {

// Counts the bullets handed out, by watching the pool's stack and its growth.
class CarWeaponTest : public SwitchedOnCarTest {
 protected:
  std::vector<BulletControl*> FlyingBullets() const {
    std::vector<BulletControl*> out;
    for (SceneObject* root : engine::Engine::Instance().activeScene()->roots())
      if (auto* b = root->GetComponent<BulletControl>(); b && root->activeInHierarchy()) out.push_back(b);
    return out;
  }
  static int TimersOn(SceneObject* o) {
    std::vector<GameTimer*> timers;
    o->GetComponents(timers);
    return int(timers.size());
  }
};

TEST_F(CarWeaponTest, SevenSecondsOfGunsFireAboutSixtyVolleysWhileInvincible) {
  ShotCounter::shots = 0;
  auto* gun = Ability::AddAbility<CarWeapon>(car.object, 7);
  EXPECT_EQ(ShotCounter::shots, 2);  // the first volley leaves at once
  EXPECT_TRUE(car.behavior->invincible);
  EXPECT_EQ(gun->weaponTransforms[0], car.weaponL->transform());
  EXPECT_EQ(gun->weaponTransforms[1], car.weaponR->transform());
  Step(7);
  EXPECT_EQ(ShotCounter::shots, 4);  // a volley every 7th frame
  StepSeconds(6.8f);
  EXPECT_TRUE(car.behavior->invincible);
  StepSeconds(0.2f);
  EXPECT_FALSE(car.behavior->invincible);
  EXPECT_GE(ShotCounter::shots, 2 * 59);
  EXPECT_LE(ShotCounter::shots, 2 * 61);
  Step(1);
  EXPECT_EQ(car.object->GetComponent<CarWeapon>(), nullptr);
  EXPECT_EQ(TimersOn(car.object), 0);
  int fired = ShotCounter::shots;
  StepSeconds(1);
  EXPECT_EQ(ShotCounter::shots, fired);
}

// Whichever of the countdown and the firing routine gets to the gun time first, the car is not
// left invincible.
TEST_F(CarWeaponTest, InvincibilityEndsWithTheGunTimeWhateverTheOrder) {
  for (float seconds : {1.f, 0.5f, 2.f, 7.f, 0.05f}) {
    SCOPED_TRACE(seconds);
    Ability::AddAbility<CarWeapon>(car.object, seconds);
    StepSeconds(seconds + 0.1f);
    EXPECT_FALSE(car.behavior->invincible);
    EXPECT_EQ(car.object->GetComponent<CarWeapon>(), nullptr);
  }
}

TEST_F(CarWeaponTest, BulletsFlyStraightFromTheMountAndDoNotFollowTheCar) {
  Ability::AddAbility<CarWeapon>(car.object, 0.01f);
  std::vector<BulletControl*> bullets = FlyingBullets();
  ASSERT_EQ(bullets.size(), 2u);
  Vec3 start = bullets[0]->transform()->position();
  const Vec3 left = car.weaponL->transform()->position(), right = car.weaponR->transform()->position();
  EXPECT_TRUE((start == left && bullets[1]->transform()->position() == right) ||
              (start == right && bullets[1]->transform()->position() == left))
      << "one bullet leaves each mount";
  EXPECT_LT(start.y, 0) << "the mounts sit at the back of the car";
  car.object->transform()->SetRotation(engine::RotationZ(90));  // the car turns away
  StepSeconds(0.5f);
  Vec3 now = bullets[0]->transform()->position();
  // A bullet flies along its mount's -y, out of the back at the chasers: 10 units/s.
  EXPECT_NEAR(now.x, start.x, 1e-4);
  EXPECT_NEAR(now.y - start.y, -5, 0.1);
}

TEST_F(CarWeaponTest, ABulletThatHitsNothingReturnsAfterThreeSecondsAndFliesAgainInFull) {
  for (int flight = 0; flight < 2; ++flight) {
    SCOPED_TRACE(flight);
    SceneObject* bullet = pools->GetObjectFromPool(GameConst::bullet_PoolName, {0, 0, 0}, engine::Identity());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(TimersOn(bullet), 1);
    StepSeconds(2.95f);
    EXPECT_TRUE(bullet->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(bullet->activeSelf());
    Step(1);
    EXPECT_EQ(TimersOn(bullet), 0);
  }
}

TEST_F(CarWeaponTest, ABulletThatHitsGoesBackAtOnceWithItsCountdown) {
  SceneObject* bullet = pools->GetObjectFromPool(GameConst::bullet_PoolName, {0, 0, 0}, engine::Identity());
  StepSeconds(1);
  bullet->GetComponent<BulletControl>()->DestoryBullet();
  EXPECT_FALSE(bullet->activeSelf());
  Step(1);
  EXPECT_EQ(TimersOn(bullet), 0);
  // Fired again it has its own three seconds, not what was left of the first.
  ASSERT_EQ(pools->GetObjectFromPool(GameConst::bullet_PoolName, {0, 0, 0}, engine::Identity()), bullet);
  StepSeconds(2.5f);
  EXPECT_TRUE(bullet->activeSelf());
}

TEST_F(CarWeaponTest, SwitchingTheCarOffCancelsTheGuns) {
  Ability::AddAbility<CarWeapon>(car.object, 7);
  StepSeconds(1);
  car.behavior->SetActived(false);
  Step(1);
  EXPECT_EQ(car.object->GetComponent<CarWeapon>(), nullptr);
  EXPECT_EQ(TimersOn(car.object), 0);
  // The next start clears the invincibility the cancelled guns left.
  car.behavior->SetActived(true);
  car.behavior->Init();
  EXPECT_FALSE(car.behavior->invincible);
  size_t flying = FlyingBullets().size();
  StepSeconds(0.5f);
  EXPECT_LE(FlyingBullets().size(), flying);  // nothing fires any more
}

TEST_F(CarWeaponTest, GunStopEndsFiringAndInvincibility) {
  auto* gun = Ability::AddAbility<CarWeapon>(car.object, 7);
  StepSeconds(1);
  gun->GunStop();
  EXPECT_FALSE(car.behavior->invincible);
  Step(1);
  EXPECT_EQ(car.object->GetComponent<CarWeapon>(), nullptr);
}

}  // namespace
}  // namespace game::player_test
