// How the world fixture is used: build the world, start play, start a spawner, step frames, look.
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

TEST_F(WorldTest, HelloEnemySpawnerPlacesAChaserOutsideTheViewWithItsMarkerOnTheBorder) {
  Build();
  Play();
  enemyRefresh->StartRefresh();  // level 1: one enemy at once
  engine::HeadlessPlatform::Step(1);

  ASSERT_EQ(enemyRefresh->openGobj.size(), 1u);
  SceneObject* enemy = enemyRefresh->openGobj[0];
  Vec3 bl, tr, p = enemy->transform()->position();
  ViewCorners(bl, tr);
  EXPECT_FALSE(bl.x < p.x && p.x < tr.x && bl.y < p.y && p.y < tr.y) << "placed inside the view";
  SceneObject* tip = Tip(enemy);
  EXPECT_TRUE(tip->activeSelf());
  Vec3 m = tip->transform()->position();
  EXPECT_TRUE(std::fabs(m.x - (bl.x + 0.1f)) < 1e-4f || std::fabs(m.x - (tr.x - 0.1f)) < 1e-4f ||
              std::fabs(m.y - (bl.y + 0.1f)) < 1e-4f || std::fabs(m.y - (tr.y - 0.1f)) < 1e-4f)
      << "marker at " << m.x << "," << m.y;
}

}  // namespace
}  // namespace game::world_test
