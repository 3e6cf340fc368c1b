// Enemy contacts, health and death: crashes among enemies wear them down only inside the view and
// never count; a bullet kills at once and counts toward the destroy goals; the flying enemy's
// health grows with the saved level.
#include "game/world/enemy_health.h"

#include <limits>
#include <optional>
#include <vector>

#include "game/core/base_event_msg.h"
#include "game/core/event_handler.h"
#include "game/core/event_manger.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

// Puts enemies on the road through the real spawner and pools, then hurts them by physics crashes,
// by direct calls to their collision handler or by a bullet. The outcome is read from the health
// left, from whether the car is back in its pool, from the explosions showing and from the level
// events sent. The fixture listens for those events throughout each test and gathers their goal
// types in units. Every test calls Build first, and a saved level has to be in place before the
// car it should affect.
class EnemyHealthTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    EventManger::Instance().RegisterEvent(GameEventType::Level_Params, EventHandler::Of(countUnit));
  }
  void TearDown() override {
    // Done before the base class tears the world down, with the same countUnit that was
    // registered. The lambda holds this fixture's address, so it must not stay registered once the
    // fixture is gone.
    EventManger::Instance().UnRegisterEvent(GameEventType::Level_Params, EventHandler::Of(countUnit));
    WorldTest::TearDown();
  }

  // RefreEnemy's result is not used; the newest entry of the live list is taken as the car just
  // placed. Null comes back only when the list is empty: if a placement adds nothing while others
  // are live, the caller gets an earlier car.
  SceneObject* Place(std::string_view pool, Vec3 at) {
    enemyRefresh->RefreEnemy(pool, at);
    return enemyRefresh->openGobj.empty() ? nullptr : enemyRefresh->openGobj.back();
  }
  // Only active roots count, so explosions resting in their pool are left out.
  int Explosions() const {
    int n = 0;
    for (const SceneObject* root : engine::Engine::Instance().activeScene()->roots())
      n += root->name == "Explosion" && root->activeSelf();
    return n;
  }

  std::vector<LevelType> units;
  // Relies on the event's first parameter holding a LevelType.
  std::function<void(const BaseEventMsg&)> countUnit = [this](const BaseEventMsg& m) {
    units.push_back(m.Params[0].Get<LevelType>());
  };
};

TEST_F(EnemyHealthTest, CrashesWithOtherEnemiesInsideTheViewWearBothDownAndTheThirdKillsBothUncounted) {
  Build();
  // Under this goal a bullet's kill would be counted, which gives the empty units list at the end
  // its meaning.
  levels->LevelType = LevelType::DestoryCar;
  // Sets the cars 0.8 apart and drives them together at a combined speed of 6. Twelve frames are
  // 0.2 s, enough for 1.2 units, so they are bound to meet. Play has not started, so no chase
  // steers them away. Moving them apart again on each call makes the next touch a new contact.
  auto crash = [&](SceneObject* a, SceneObject* b, float x) {
    a->transform()->SetPositionAndRotation(Vec3(x - 0.4f, 0, 0), engine::Identity());
    b->transform()->SetPositionAndRotation(Vec3(x + 0.4f, 0, 0), engine::Identity());
    a->GetComponent<engine::Rigidbody2D>()->SetVelocity(engine::Vec2(3, 0));
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity(engine::Vec2(-3, 0));
    engine::HeadlessPlatform::Step(12);
  };
  SceneObject* a = Place(GameConst::enemy_PoolName, Vec3(-0.4f, 0, 0));
  SceneObject* b = Place(GameConst::enemy_PoolName, Vec3(0.4f, 0, 0));
  // The a != b check catches a second placement that added nothing, where Place would hand back
  // the first car.
  ASSERT_TRUE(a && b && a != b);
  auto* ha = a->GetComponent<EnemyHealth>();
  auto* hb = b->GetComponent<EnemyHealth>();

  crash(a, b, 10);  // well right of the view (it ends at x = 1.69)
  EXPECT_EQ(ha->curHealth, 3);
  EXPECT_EQ(hb->curHealth, 3);

  crash(a, b, 0);
  EXPECT_EQ(ha->curHealth, 2);
  EXPECT_EQ(hb->curHealth, 2);
  crash(a, b, 0);
  EXPECT_EQ(ha->curHealth, 1);
  EXPECT_EQ(hb->curHealth, 1);
  crash(a, b, 0);
  EXPECT_TRUE(InPool(a));
  EXPECT_TRUE(InPool(b));
  EXPECT_TRUE(enemyRefresh->openGobj.empty());
  EXPECT_EQ(Explosions(), 2);
  EXPECT_TRUE(units.empty()) << "a self-destruction counted toward the goal";
}

TEST_F(EnemyHealthTest, CrashesNeededToDieByKindAndSavedLevel) {
  Build();
  struct Row {
    std::string_view pool;
    std::optional<int> savedLevel;
    int crashes;
  };
  // Health does not simply rise with the level: 25 takes 6 crashes, 26 takes 3 and 5 takes 8. Rows
  // needing 3 come after rows needing 8, so health carried over on a reused car would show.
  const Row rows[] = {
      {GameConst::flyenemy_PoolName, std::nullopt, 3},
      {GameConst::flyenemy_PoolName, 15, 3},
      {GameConst::flyenemy_PoolName, 25, 6},
      {GameConst::flyenemy_PoolName, 35, 7},
      {GameConst::flyenemy_PoolName, 45, 8},
      {GameConst::flyenemy_PoolName, 65, 8},
      {GameConst::flyenemy_PoolName, 5, 8},
      {GameConst::flyenemy_PoolName, 26, 3},
      {GameConst::flyenemy_PoolName, 15, 3},
      {GameConst::flyenemy_PoolName, std::numeric_limits<int32_t>::min(), 3},  // hand-edited: no overflow
      {GameConst::flyenemy_PoolName, std::numeric_limits<int32_t>::max(), 3},
      {GameConst::enemy_PoolName, 25, 3},
      {GameConst::fbienemy_PoolName, 45, 3},
  };
  SceneObject* other = Place(GameConst::enemy_PoolName, Vec3(0.5f, 0, 0));
  ASSERT_NE(other, nullptr);
  // A hand-made contact naming only the other car. Passing it straight to the handler gives
  // exactly one crash per call, whatever the physics does.
  engine::Collision2D hit{.gameObject = other};
  for (const Row& row : rows) {
    // The save is settled before the car is placed, as its health depends on it. A row without a
    // level deletes the file the row before may have left.
    if (row.savedLevel)
      SaveLevel(*row.savedLevel);
    else
      LocalSave::DeleteFile(GameConst::FileName_LocalLevel);
    SceneObject* car = Place(row.pool, Vec3(-0.5f, 0, 0));
    ASSERT_NE(car, nullptr);
    auto* contacts = car->GetComponent<EnemyCollision>();
    engine::HeadlessPlatform::Step(1);
    SCOPED_TRACE(testing::Message() << row.pool << " at level " << row.savedLevel.value_or(-1));
    // One crash short of the number must leave the car alive and the next must kill it, which pins
    // the count exactly: with 6, five are survived and the sixth is fatal.
    for (int i = 1; i < row.crashes; ++i) contacts->OnCollisionEnter2D(hit);
    EXPECT_FALSE(InPool(car)) << "died before crash " << row.crashes;
    contacts->OnCollisionEnter2D(hit);
    EXPECT_TRUE(InPool(car)) << "still alive after crash " << row.crashes;
  }
}

TEST_F(EnemyHealthTest, ABulletKillsAtAnyHealthAndCountsForTheDestroyGoalInForce) {
  Build();
  SaveLevel(45);  // flying enemies have 8 health here
  struct Row {
    LevelType goal;
    std::vector<LevelType> counted;
  };
  const Row rows[] = {
      {LevelType::DestoryCar, {LevelType::DestoryCar}},
      {LevelType::DestoryCarTenMin, {LevelType::DestoryCarTenMin}},
      {LevelType::CollectCoin, {}},
  };
  for (const Row& row : rows) {
    levels->LevelType = row.goal;
    units.clear();
    SceneObject* car = Place(GameConst::flyenemy_PoolName, Vec3(1, 1, 0));
    ASSERT_NE(car, nullptr);
    engine::HeadlessPlatform::Step(1);
    // Makes sure the car has its full 8 health, so that a single bullet's kill cannot be put down
    // to a car already worn down.
    ASSERT_EQ(car->GetComponent<EnemyHealth>()->curHealth, 8);

    SceneObject* bullet = pools->GetObjectFromPool(GameConst::bullet_PoolName, Vec3(1, 1.2f, 0), engine::Identity());
    ASSERT_NE(bullet, nullptr);
    engine::HeadlessPlatform::Step(2);  // a physics step: the bullet's trigger touches the car
    SCOPED_TRACE(testing::Message() << "goal " << int(row.goal));
    EXPECT_TRUE(InPool(car));
    EXPECT_TRUE(InPool(bullet));
    EXPECT_TRUE(enemyRefresh->openGobj.empty());
    EXPECT_EQ(units, row.counted);
  }
  // One explosion for each row, the coin goal's included: that kill is not counted but still
  // explodes.
  EXPECT_EQ(Explosions(), 3);
}

// Strictly inside the view on all four sides: a crash just inside an edge wears the car down, one
// on the edge or just beyond it does not. The view is moved off the origin so that no bound is 0.
TEST_F(EnemyHealthTest, OnlyACrashStrictlyInsideTheViewOnEverySideWearsACarDown) {
  Build();
  MoveViewTo(Vec3(20, -30, 0));
  Vec3 bl, tr;
  ViewCorners(bl, tr);
  // Each edge row keeps its other coordinate at the middle, so only one bound is tested at a time.
  const Vec3 mid = (bl + tr) * 0.5f;
  const float in = 0.05f;
  struct Row {
    const char* where;
    Vec3 at;
    bool wears;
  };
  const Row rows[] = {
      {"centre", mid, true},
      {"inside left", {bl.x + in, mid.y, 0}, true},
      {"on left", {bl.x, mid.y, 0}, false},
      {"beyond left", {bl.x - in, mid.y, 0}, false},
      {"inside right", {tr.x - in, mid.y, 0}, true},
      {"on right", {tr.x, mid.y, 0}, false},
      {"beyond right", {tr.x + in, mid.y, 0}, false},
      {"inside bottom", {mid.x, bl.y + in, 0}, true},
      {"on bottom", {mid.x, bl.y, 0}, false},
      {"beyond bottom", {mid.x, bl.y - in, 0}, false},
      {"inside top", {mid.x, tr.y - in, 0}, true},
      {"on top", {mid.x, tr.y, 0}, false},
      {"beyond top", {mid.x, tr.y + in, 0}, false},
  };
  // The partner stands 40 units above the middle, far outside the view, so the rows that wear the
  // car down also show that only the struck car's own place matters.
  SceneObject* other = Place(GameConst::enemy_PoolName, mid + Vec3(0, 40, 0));
  ASSERT_NE(other, nullptr);
  const engine::Collision2D hit{.gameObject = other};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    SceneObject* car = Place(GameConst::enemy_PoolName, row.at);
    ASSERT_NE(car, nullptr);
    engine::HeadlessPlatform::Step(1);
    car->transform()->SetPosition(row.at);  // wherever its first frame's chase took it
    auto* health = car->GetComponent<EnemyHealth>();
    const int before = health->curHealth;
    // No frame runs between setting the position and this call, so the "on" rows are judged
    // exactly on the bound.
    car->GetComponent<EnemyCollision>()->OnCollisionEnter2D(hit);
    EXPECT_EQ(health->curHealth, before - (row.wears ? 1 : 0));
    // Handed back after each row, so the live cars do not pile up and drain the pool.
    enemyRefresh->ReceiveObj(car);
  }
}

}  // namespace
}  // namespace game::world_test
