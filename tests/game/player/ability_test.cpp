// Timed abilities on the player car: what each kind does while it lasts, how a second grant
// extends it, and how a reset cancels it without its time-out effects.
#include "game/player/ability.h"

#include "game/core/game_timer.h"
#include "game/player/largen_ability.h"
#include "game/player/shield_ability.h"
#include "game/player/speedup_ability.h"
#include "game/player/turn_invert_ability.h"
#include "player_fixture.h"

namespace game::player_test {
namespace {

class AbilityTest : public SwitchedOnCarTest {
 protected:
  int Timers() const {
    std::vector<GameTimer*> timers;
    car.object->GetComponents(timers);
    return int(timers.size());
  }
};

TEST_F(AbilityTest, GasolineEasesTheThrustUpAndBackThenGoes) {
  ASSERT_EQ(car.behavior->MoveSpeed, 30);
  Ability::AddAbility<SpeedupAbility>(car.object, 5);
  Step(1);
  EXPECT_TRUE(car.behavior->isSpeed);
  EXPECT_GT(car.behavior->MoveSpeed, 30);
  EXPECT_LT(car.behavior->MoveSpeed, 32);  // eased, not jumped
  StepSeconds(4.8f);
  EXPECT_NEAR(car.behavior->MoveSpeed, 45, 0.1);
  EXPECT_TRUE(car.behavior->isSpeed);
  StepSeconds(0.3f);
  EXPECT_FALSE(car.behavior->isSpeed);
  ASSERT_NE(car.object->GetComponent<SpeedupAbility>(), nullptr);  // still gliding back
  StepSeconds(1);
  EXPECT_LT(car.behavior->MoveSpeed, 40);
  EXPECT_GT(car.behavior->MoveSpeed, 30);
  StepSeconds(10);
  EXPECT_EQ(car.object->GetComponent<SpeedupAbility>(), nullptr);
  EXPECT_NEAR(car.behavior->MoveSpeed, 30, 1e-4);
  EXPECT_EQ(Timers(), 0);
}

// A second grant of the same kind adds the full time to what is left; the effect does not stack.
TEST_F(AbilityTest, ASecondGrantExtendsTheFirst) {
  struct Row {
    const char* kind;
    std::function<void(SceneObject*)> grant;
    std::function<bool(const CarBehavior&)> on;
    float second;  // when the second grant comes
  };
  const Row rows[] = {
      {"gasoline", [](SceneObject* o) { Ability::AddAbility<SpeedupAbility>(o, 5); },
       [](const CarBehavior& b) { return b.isSpeed; }, 2},
      {"liquor", [](SceneObject* o) { Ability::AddAbility<TurnInvertAbility>(o, 5); },
       [](const CarBehavior& b) { return b.turnInvert; }, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    car.behavior->Init();
    Step(1);
    row.grant(car.object);
    StepSeconds(row.second);
    row.grant(car.object);
    std::vector<Ability*> abilities;
    car.object->GetComponents(abilities);
    EXPECT_EQ(abilities.size(), 1u);
    EXPECT_EQ(Timers(), 1);
    StepSeconds(10 - row.second - 0.1f);
    EXPECT_TRUE(row.on(*car.behavior));
    StepSeconds(0.2f);
    EXPECT_FALSE(row.on(*car.behavior));
  }
  // The boost kept its first target: 1.5 × 30, not 1.5 × 45.
  EXPECT_LE(car.behavior->MoveSpeed, 45.001f);
}

TEST_F(AbilityTest, LiquorMirrorsSteeringOnlyWhileItLasts) {
  Ability::AddAbility<TurnInvertAbility>(car.object, 5);
  EXPECT_TRUE(car.behavior->turnInvert);
  StepSeconds(5.1f);
  EXPECT_FALSE(car.behavior->turnInvert);
  Step(1);
  EXPECT_EQ(car.object->GetComponent<TurnInvertAbility>(), nullptr);
}

TEST_F(AbilityTest, AShieldLastsUntilRemovedAndASecondOneChangesNothing) {
  auto* shield = Ability::AddAbility<ShieldAbility>(car.object, -1);
  EXPECT_TRUE(car.shield->activeSelf());
  EXPECT_EQ(Timers(), 0);
  StepSeconds(30);
  EXPECT_EQ(Ability::AddAbility<ShieldAbility>(car.object, -1), shield);
  EXPECT_EQ(Timers(), 0);
  EXPECT_TRUE(car.shield->activeSelf());
  shield->RemoveAbility();
  EXPECT_FALSE(car.shield->activeSelf());
  Step(1);
  EXPECT_EQ(car.object->GetComponent<ShieldAbility>(), nullptr);
}

// A timed shield that absorbs a hit takes its countdown with it: the old countdown must not hide a
// shield picked up later.
TEST_F(AbilityTest, RemovingATimedAbilityStopsItsCountdown) {
  Ability::AddAbility<ShieldAbility>(car.object, 3)->RemoveAbility();
  Step(1);
  EXPECT_EQ(Timers(), 0);
  StepSeconds(1);
  Ability::AddAbility<ShieldAbility>(car.object, -1);
  StepSeconds(4);
  EXPECT_TRUE(car.shield->activeSelf());
  EXPECT_NE(car.object->GetComponent<ShieldAbility>(), nullptr);
}

TEST_F(AbilityTest, LargenGrowsTheCarInvincibleThenShrinksBack) {
  auto* largen = Ability::AddAbility<LargenAbility>(car.object, 99);
  EXPECT_EQ(largen->duration, 5);
  EXPECT_TRUE(car.behavior->invincible);
  StepSeconds(1);
  EXPECT_NEAR(car.object->transform()->localScale().x, 1.5f, 1e-4);
  StepSeconds(4.2f);  // the shrink has begun
  EXPECT_LT(car.object->transform()->localScale().x, 1.5f);
  EXPECT_TRUE(car.behavior->invincible);
  StepSeconds(0.6f);
  EXPECT_NEAR(car.object->transform()->localScale().x, 1, 1e-4);
  EXPECT_FALSE(car.behavior->invincible);
  Step(1);
  EXPECT_EQ(car.object->GetComponent<LargenAbility>(), nullptr);
}

// What a new run does: Actived = true, then Init. Every ability goes without its time-out effect,
// the thrust is back at its base and nothing of them is left running.
TEST_F(AbilityTest, ARunRestartCancelsEveryAbility) {
  Ability::AddAbility<SpeedupAbility>(car.object, 5);
  Ability::AddAbility<TurnInvertAbility>(car.object, 5);
  Ability::AddAbility<ShieldAbility>(car.object, -1);
  Ability::AddAbility<LargenAbility>(car.object, 5);
  StepSeconds(0.3f);  // mid-grow, mid-boost
  car.behavior->SetActived(true);
  car.behavior->Init();
  Step(1);
  std::vector<Ability*> left;
  car.object->GetComponents(left);
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(Timers(), 0);
  EXPECT_EQ(car.behavior->MoveSpeed, 30);
  EXPECT_FALSE(car.behavior->isSpeed);
  EXPECT_FALSE(car.behavior->turnInvert);
  EXPECT_FALSE(car.behavior->invincible);
  EXPECT_FALSE(car.shield->activeSelf());
  EXPECT_EQ(car.object->transform()->localScale(), Vec3(1));
  StepSeconds(6);  // no late glide or shrink
  EXPECT_EQ(car.behavior->MoveSpeed, 30);
  EXPECT_EQ(car.object->transform()->localScale(), Vec3(1));
}

TEST_F(AbilityTest, PausedTimeHoldsTheCountdown) {
  Ability::AddAbility<TurnInvertAbility>(car.object, 1);
  engine::Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_TRUE(car.behavior->turnInvert);
  engine::Time::SetTimeScale(1);
  StepSeconds(1.1f);
  EXPECT_FALSE(car.behavior->turnInvert);
}

}  // namespace
}  // namespace game::player_test
