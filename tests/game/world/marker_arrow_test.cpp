// The warning marker's arrow: it points from the marker at its enemy, whichever way the enemy heads,
// so that a chaser beyond the screen's edge is pointed at, not the way its nose happens to face.
#include "game/world/marker_arrow.h"

#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

using MarkerArrowTest = WorldTest;

TEST_F(MarkerArrowTest, ArrowPointsAtItsEnemyWhateverItsHeading) {
  struct Row {
    Vec3 enemy, marker;
    float headingDeg;
  };
  const Row rows[] = {
      {{5, 0, 0}, {1.6f, 0, 0}, 90},        // right of the view, nose to the top: arrow right
      {{-5, 1, 0}, {-1.6f, 0.3f, 0}, 0},    // left, nose up: arrow left and a little up
      {{0, 6, 0}, {0, 2.9f, 0}, 180},       // above, nose down towards the player: arrow up
      {{3, -7, 0}, {1.2f, -2.9f, 0}, -35},  // below right, heading anywhere
      {{0, -6, 0}, {0, -2.9f, 0}, 0},       // straight below: the half turn
  };
  Build(3060);
  int i = 0;
  for (const Row& row : rows) {
    SceneObject* enemy = engine::Engine::Instance().activeScene()->CreateObject("Enemy" + std::to_string(i++));
    enemy->transform()->SetPosition(row.enemy);
    enemy->transform()->SetRotation(engine::Euler(0, 0, row.headingDeg));
    SceneObject* marker = engine::Engine::Instance().activeScene()->CreateObject("EnemyTip", enemy);
    marker->AddComponent<MarkerArrow>();
    marker->transform()->SetPosition(row.marker);
    engine::HeadlessPlatform::Step(1);
    const Vec3 want = glm::normalize(row.enemy - row.marker);
    const Vec3 up = marker->transform()->up();
    EXPECT_NEAR(up.x, want.x, 1e-4) << "enemy at " << row.enemy.x << ", " << row.enemy.y;
    EXPECT_NEAR(up.y, want.y, 1e-4) << "enemy at " << row.enemy.x << ", " << row.enemy.y;

    // The enemy turns and moves on; the arrow follows it the next frame.
    enemy->transform()->SetPosition(row.enemy + Vec3(0, 2, 0));
    enemy->transform()->SetRotation(engine::Euler(0, 0, row.headingDeg + 120));
    marker->transform()->SetPosition(row.marker);
    engine::HeadlessPlatform::Step(1);
    const Vec3 moved = glm::normalize(row.enemy + Vec3(0, 2, 0) - row.marker);
    EXPECT_NEAR(marker->transform()->up().x, moved.x, 1e-4);
    EXPECT_NEAR(marker->transform()->up().y, moved.y, 1e-4);
  }
}

TEST_F(MarkerArrowTest, AMarkerOnItsEnemyKeepsItsLastDirection) {
  Build(3061);
  SceneObject* enemy = engine::Engine::Instance().activeScene()->CreateObject("Enemy");
  SceneObject* marker = engine::Engine::Instance().activeScene()->CreateObject("EnemyTip", enemy);
  marker->AddComponent<MarkerArrow>();
  enemy->transform()->SetPosition(Vec3(4, 0, 0));
  marker->transform()->SetPosition(Vec3(1, 0, 0));
  engine::HeadlessPlatform::Step(1);
  marker->transform()->SetLocalPosition(Vec3(0));
  engine::HeadlessPlatform::Step(1);
  EXPECT_NEAR(marker->transform()->up().x, 1, 1e-4);  // still pointing right; no NaN from a zero direction
  EXPECT_NEAR(marker->transform()->up().y, 0, 1e-4);
}

}  // namespace
}  // namespace game::world_test
