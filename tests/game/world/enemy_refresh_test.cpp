// The enemy spawner: how many enemies and which kinds each level brings, where they appear, the
// point-symmetric partner, and the warning markers on the view's border.
#include "game/world/enemy_refresh.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

class EnemyRefreshTest : public WorldTest {
 protected:
  // Starts the spawner on LEVEL and returns the live count after each of STEPS spawn steps.
  std::vector<int> CountsPerStep(int level, int steps) {
    SaveLevel(level);
    Play();
    enemyRefresh->StartRefresh();
    std::vector<int> counts{int(enemyRefresh->openGobj.size())};
    for (int i = 1; i < steps; ++i) {
      StepSeconds(5);
      counts.push_back(int(enemyRefresh->openGobj.size()));
    }
    return counts;
  }
  std::vector<EnemyType> KindsPlaced() const {
    std::vector<EnemyType> kinds;
    for (SceneObject* e : enemyRefresh->openGobj) kinds.push_back(e->GetComponent<EnemyBehavior>()->Type);
    return kinds;
  }
};

TEST_F(EnemyRefreshTest, LiveEnemiesPerSpawnStepByLevel) {
  struct Row {
    int level;
    std::vector<int> counts;  // after the first, second, ... step
  };
  const Row rows[] = {
      {1, {1, 1, 1}},    {2, {1, 1, 1}},       {3, {1, 2, 2}},        {5, {2, 3, 3}},
      {7, {2, 3, 4, 4}}, {9, {2, 3, 4, 5, 5}}, {10, {2, 3, 4, 5, 5}}, {40, {2, 3, 4, 5, 5}},
  };
  for (const Row& row : rows) {
    Build(HeldEnemies);
    EXPECT_EQ(CountsPerStep(row.level, int(row.counts.size())), row.counts) << "level " << row.level;
    engine::Engine::Instance().Shutdown();
  }
}

TEST_F(EnemyRefreshTest, KindsByLevelAlternateWithTheLiveCount) {
  using K = EnemyType;
  struct Row {
    int level;
    std::vector<K> kinds;  // in placing order over four steps
  };
  const Row rows[] = {
      {10, {K::FBI, K::NORMAL, K::FBI, K::NORMAL, K::FBI}},
      {15, {K::FLYINGAQUAD, K::NORMAL, K::FLYINGAQUAD, K::NORMAL, K::FLYINGAQUAD}},
      {20, {K::FBI, K::NORMAL, K::FBI, K::NORMAL, K::FBI}},
      {25, {K::FLYINGAQUAD, K::NORMAL, K::FLYINGAQUAD, K::NORMAL, K::FLYINGAQUAD}},
      {11, {K::NORMAL, K::NORMAL, K::NORMAL, K::NORMAL, K::NORMAL}},
      {5, {K::NORMAL, K::NORMAL, K::NORMAL}},
  };
  for (const Row& row : rows) {
    Build(HeldEnemies);
    CountsPerStep(row.level, 4);
    EXPECT_EQ(KindsPlaced(), row.kinds) << "level " << row.level;
    engine::Engine::Instance().Shutdown();
  }
}

// 400 spawn points, each 2-4 units beside or 3-6 above or below the view, never by a corner; every side used.
void ExpectSpawnsBesideTheView(EnemyRefresh& refresh, Vec3 bl, Vec3 tr) {
  bool sides[4] = {};
  for (int i = 0; i < 400; ++i) {
    Vec3 p = refresh.GetRefreshPosition();
    bool inX = bl.x <= p.x && p.x <= tr.x, inY = bl.y <= p.y && p.y <= tr.y;
    bool right = p.x >= tr.x + 2 && p.x <= tr.x + 4, left = p.x >= bl.x - 4 && p.x <= bl.x - 2;
    bool above = p.y >= tr.y + 3 && p.y <= tr.y + 6, below = p.y >= bl.y - 6 && p.y <= bl.y - 3;
    ASSERT_TRUE(((right || left) && inY) || ((above || below) && inX)) << p.x << "," << p.y;
    EXPECT_EQ(p.z, 0);
    sides[right ? 0 : left ? 1 : above ? 2 : 3] = true;
  }
  EXPECT_TRUE(sides[0] && sides[1] && sides[2] && sides[3]);
}

TEST_F(EnemyRefreshTest, EnemiesAppearBesideOrAboveTheViewNeverByACornerAndThePartnerOpposite) {
  Build();
  SaveLevel(7);  // below the minimum: a partner comes with the first enemy
  Play();
  MoveViewTo(Vec3(30, -12, 0));
  enemyRefresh->init();
  Vec3 bl, tr;
  ViewCorners(bl, tr);
  ExpectSpawnsBesideTheView(*enemyRefresh, bl, tr);

  enemyRefresh->StartRefresh();
  ASSERT_EQ(enemyRefresh->openGobj.size(), 2u);
  Vec3 p = enemyRefresh->openGobj[0]->transform()->position(), q = enemyRefresh->openGobj[1]->transform()->position();
  EXPECT_NEAR(p.x + q.x, 2 * 30.f, 1e-3);
  EXPECT_NEAR(p.y + q.y, 2 * -12.f, 1e-3);
}

// The view is as wide as the screen's shape, from a 3:4 tablet to a 9:21 phone, and so is the ring
// enemies appear in, and the in-view test that arms their health.
TEST_F(EnemyRefreshTest, TheViewAndTheSpawnRingFollowTheScreensShape) {
  struct Shape {
    int width, height;
  } shapes[] = {{768, 1024}, {540, 960}, {720, 1680}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine::Screen::SetSize(shape.width, shape.height);
    Build();
    MoveViewTo(Vec3(-8, 5, 0));
    enemyRefresh->init();
    Vec3 bl, tr;
    ViewCorners(bl, tr);
    EXPECT_NEAR(tr.y - bl.y, 6, 1e-3);  // orthographic size 3, whatever the shape
    EXPECT_NEAR(tr.x - bl.x, 6.f * float(shape.width) / float(shape.height), 1e-3);
    EXPECT_NEAR((tr.x + bl.x) / 2, -8, 1e-3);
    ExpectSpawnsBesideTheView(*enemyRefresh, bl, tr);
    engine::Engine::Instance().Shutdown();
  }
}

TEST_F(EnemyRefreshTest, ExitPointOfTheLineOfSight) {
  const Vec3 bl(-2, -3, 0), tr(2, 3, 0);
  struct Row {
    Vec3 enemy, centre, exit;
  };
  const Row rows[] = {
      {{5, 0, 0}, {0, 0, -10}, {1.9f, 0, 0}},         // right, level with the centre
      {{-9, 0, 0}, {0, 0, -10}, {-1.9f, 0, 0}},       // left
      {{0, 8, 0}, {0, 0, -10}, {0, 2.9f, 0}},         // straight above: no left or right crossing
      {{0, -8, 0}, {0, 0, -10}, {0, -2.9f, 0}},       // straight below
      {{4, 4, 0}, {0, 0, -10}, {1.9f, 1.9f, 0}},      // up and right: the side edge comes first
      {{1, 6, 0}, {0, 0, -10}, {2.9f / 6, 2.9f, 0}},  // steep: the top edge comes first
      {{3, 1, 0}, {1, 1, -10}, {1.9f, 1, 0}},         // centre off the origin
      {{0, 0, 0}, {0, 0, -10}, {0, 0, 0}},            // on the centre: no direction, the origin
      {{10, 0, 0}, {5, 0, -10}, {0, 0, 0}},           // centre beyond the right edge, looking away
      {{-10, 0, 0}, {5, 0, -10}, {1.9f, 0, 0}},       // looking back in: the first edge crossed
      {{2, -9, 0}, {2, 5, -10}, {2, 2.9f, 0}},        // from above the view, straight down
  };
  for (const Row& row : rows) {
    Vec3 n = EnemyRefresh::GetNodicalPoint(row.enemy, bl, tr, row.centre);
    EXPECT_NEAR(n.x, row.exit.x, 1e-5) << row.enemy.x << "," << row.enemy.y;
    EXPECT_NEAR(n.y, row.exit.y, 1e-5) << row.enemy.x << "," << row.enemy.y;
    EXPECT_EQ(n.z, 0);
  }
}

TEST_F(EnemyRefreshTest, MarkersShowForEnemiesOutsideTheViewAndHoldWhilePaused) {
  Build(HeldEnemies);
  SaveLevel(3);
  enemyRefresh->StartRefresh();  // not playing: nothing placed yet
  EXPECT_TRUE(enemyRefresh->openGobj.empty());
  enemyRefresh->StopCoroutine();  // the run's start starts every spawner itself
  Play();
  enemyRefresh->StartRefresh();    // running again, in play: its first step places at once,
  enemyRefresh->ReceiveAllObj();   // and the road is cleared for the two placed here
  enemyRefresh->RefreEnemy(GameConst::enemy_PoolName, Vec3(4.6875f, 0, 0));  // 3 right of the view
  enemyRefresh->RefreEnemy(GameConst::enemy_PoolName, Vec3(0.5f, 0.5f, 0));  // inside
  SceneObject* outside = enemyRefresh->openGobj[0];
  SceneObject* inside = enemyRefresh->openGobj[1];
  engine::HeadlessPlatform::Step(1);
  ASSERT_TRUE(Tip(outside)->activeSelf());
  EXPECT_FALSE(Tip(inside)->activeSelf());
  Vec3 m = Tip(outside)->transform()->position();
  EXPECT_NEAR(m.x, 1.6875f - 0.1f, 1e-4);
  EXPECT_NEAR(m.y, outside->transform()->position().y, 1e-3);

  gm->isPause = true;  // paused: markers keep their state, the cars may be moved by anyone
  outside->transform()->SetPosition(Vec3(0.5f, -1, 0));  // in the view, clear of the car
  engine::HeadlessPlatform::Step(3);
  EXPECT_TRUE(Tip(outside)->activeSelf());
  gm->isPause = false;
  engine::HeadlessPlatform::Step(1);
  EXPECT_FALSE(Tip(outside)->activeSelf());
}

TEST_F(EnemyRefreshTest, AnExhaustedPoolOrAnEnemyWithoutHealthNeverLeavesAnEntryOrStopsTheSpawner) {
  Build([](std::vector<PoolInfo>& list) {
    HeldEnemies(list);
    PoolEntry(list, GameConst::enemy_PoolName).poolSize = 1;
    PoolEntry(list, GameConst::enemy_PoolName).fixedSize = true;
    PoolEntry(list, GameConst::fbienemy_PoolName) = {
        std::string(GameConst::fbienemy_PoolName),
        [](engine::Scene& s) { return MakeEnemy(s, EnemyType::FBI, false, false); }, 1, true};
  });
  SaveLevel(10);  // an FBI car (here without health) first, then its normal partner
  Play();
  engine::LogCapture log;
  enemyRefresh->StartRefresh();
  ASSERT_EQ(enemyRefresh->openGobj.size(), 1u);
  SceneObject* normal = enemyRefresh->openGobj[0];
  EXPECT_EQ(normal->GetComponent<EnemyBehavior>()->Type, EnemyType::NORMAL);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(InPool(pools->PoolMap().find(GameConst::fbienemy_PoolName)->second.availableObjStack[0]->gameObject()));

  StepSeconds(5);  // both spawns of this step find the normal pool empty
  EXPECT_EQ(enemyRefresh->openGobj, std::vector<SceneObject*>{normal});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No object available & cannot grow pool: Enemy"));

  enemyRefresh->ReceiveObj(normal);  // as its death would
  StepSeconds(5);
  EXPECT_EQ(enemyRefresh->openGobj, std::vector<SceneObject*>{normal}) << "the spawn routine stopped";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// A spawn step every 5 s of game time from the start, whatever the live count: the road is
// emptied after each step so every step places its enemy and partner.
TEST_F(EnemyRefreshTest, ASpawnStepComesEveryFiveSecondsFromTheStart) {
  Build(HeldEnemies);
  SaveLevel(9);
  Play();
  const float start = engine::Time::time();
  enemyRefresh->StartRefresh();
  std::vector<float> steps;
  for (int frame = 0; frame < 21 * 60; ++frame) {
    if (!enemyRefresh->openGobj.empty()) {
      steps.push_back(engine::Time::time() - start);
      enemyRefresh->ReceiveAllObj();
    }
    engine::HeadlessPlatform::Step(1);
  }
  const float want[] = {0, 5, 10, 15, 20};
  ASSERT_EQ(steps.size(), std::size(want));
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], want[i], 1.5f / 60) << "step " << i;
}

}  // namespace
}  // namespace game::world_test
