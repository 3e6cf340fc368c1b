// Enemy chase: turning towards the player and pushing forward only in play, and the FBI car's
// speed-up from the saved level, restored on every activation.
#include "game/world/enemy_behavior.h"

#include <optional>

#include "engine/core/math.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

class EnemyBehaviorTest : public WorldTest {};

TEST_F(EnemyBehaviorTest, SpeedAndTurnRateBySavedLevelAndKindNeverCompound) {
  Build();
  struct Row {
    EnemyType kind;
    std::optional<int> savedLevel;
    float factor;
  };
  // One pool per kind reuses the same car row after row, so a factor carried over would show.
  const Row rows[] = {
      {EnemyType::FBI, std::nullopt, 1.f}, {EnemyType::FBI, 10, 1.05f},       {EnemyType::FBI, 20, 1.10f},
      {EnemyType::FBI, 30, 1.15f},         {EnemyType::FBI, 40, 1.20f},       {EnemyType::FBI, 50, 1.25f},
      {EnemyType::FBI, 70, 1.25f},         {EnemyType::FBI, 25, 1.f},         {EnemyType::FBI, 20, 1.10f},
      {EnemyType::NORMAL, 20, 1.f},        {EnemyType::FLYINGAQUAD, 20, 1.f},
  };
  for (const Row& row : rows) {
    if (row.savedLevel)
      SaveLevel(*row.savedLevel);
    else
      LocalSave::DeleteFile(GameConst::FileName_LocalLevel);
    std::string_view pool = row.kind == EnemyType::FBI      ? GameConst::fbienemy_PoolName
                            : row.kind == EnemyType::NORMAL ? GameConst::enemy_PoolName
                                                            : GameConst::flyenemy_PoolName;
    SceneObject* car = pools->GetObjectFromPool(pool, Vec3(20, 0, 0), engine::Identity());
    ASSERT_NE(car, nullptr);
    auto* behavior = car->GetComponent<EnemyBehavior>();
    SCOPED_TRACE(testing::Message() << "kind " << int(row.kind) << " level " << row.savedLevel.value_or(-1));
    EXPECT_FLOAT_EQ(behavior->moveSpeed, 35 * row.factor);
    EXPECT_FLOAT_EQ(behavior->turnSpeed, 2 * row.factor);
    pools->ReturnObjectToPool(car);
  }
}

TEST_F(EnemyBehaviorTest, TurnsTowardsThePlayerAndClosesInOnlyWhilePlayRuns) {
  Build();
  SceneObject* car = pools->GetObjectFromPool(GameConst::enemy_PoolName, Vec3(2, 0, 0), engine::Identity());
  SceneObject* ahead = pools->GetObjectFromPool(GameConst::enemy_PoolName, Vec3(0, -3, 0), engine::Identity());
  ASSERT_TRUE(car && ahead);

  engine::HeadlessPlatform::Step(30);  // not started: nothing turns, nothing pushes
  EXPECT_EQ(car->transform()->position(), Vec3(2, 0, 0));
  EXPECT_NEAR(engine::AngleZ(car->transform()->rotation()), 0, 1e-4);
  EXPECT_EQ(ahead->transform()->position(), Vec3(0, -3, 0));

  Play();
  engine::HeadlessPlatform::Step(1);
  // The player lies at bearing 90 degrees (the nose is +y); one frame closes 2/60 of the turn.
  EXPECT_NEAR(engine::AngleZ(car->transform()->rotation()), 90 * 2.f / 60, 0.2);
  // The other one already points at the player and drives straight at it.
  engine::HeadlessPlatform::Step(29);
  EXPECT_NEAR(engine::AngleZ(ahead->transform()->rotation()), 0, 0.5);
  EXPECT_NEAR(ahead->transform()->position().x, 0, 0.01);
  EXPECT_GT(ahead->transform()->position().y, -2.f);
  car = ahead;

  gm->isPause = true;
  Vec3 at = car->transform()->position();
  engine::Quat heading = car->transform()->rotation();
  car->GetComponent<engine::Rigidbody2D>()->SetVelocity(engine::Vec2(0));
  car->GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(0);
  engine::HeadlessPlatform::Step(30);
  EXPECT_NEAR(glm::distance(car->transform()->position(), at), 0, 1e-3);
  EXPECT_NEAR(engine::AngleZ(car->transform()->rotation()), engine::AngleZ(heading), 1e-3);
}

}  // namespace
}  // namespace game::world_test
