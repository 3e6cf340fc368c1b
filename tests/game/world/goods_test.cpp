// A coin very close to the player car is drawn onto it during play; nothing else moves by itself.
#include "game/world/goods.h"

#include <cmath>

#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

class GoodsTest : public WorldTest {
 protected:
  // In play, with the car's own contacts off: a coin this close would touch the car and be taken,
  // and only the pull is watched here.
  void PlayWithoutContacts() {
    Play();
    player->GetComponent<engine::Collider2D>()->SetEnabled(false);
  }
};

TEST_F(GoodsTest, OnlyACoinWithinReachIsDrawnTowardsTheCarAndOnlyInPlay) {
  Build();
  PlayWithoutContacts();
  player->transform()->SetPosition(Vec3(2, 1, 0));
  struct Row {
    std::string_view pool;
    float gap;
    bool playing;
    bool moves;
  };
  const Row rows[] = {
      {GameConst::refresh_coin_PoolName, 0.3f, true, true},   {GameConst::refresh_coin_PoolName, 0.5f, true, false},
      {GameConst::refresh_coin_PoolName, 0.3f, false, false}, {GameConst::refresh_shield_PoolName, 0.3f, true, false},
      {GameConst::refresh_boom_PoolName, 0.1f, true, false},
  };
  for (const Row& row : rows) {
    gm->isPause = !row.playing;  // out of play: paused
    const Vec3 start(2 + row.gap, 1, 0.25f);
    SceneObject* goods = pools->GetObjectFromPool(row.pool, start, engine::Identity());
    ASSERT_NE(goods, nullptr);
    engine::HeadlessPlatform::Step(1);
    Vec3 p = goods->transform()->position();
    SCOPED_TRACE(testing::Message() << row.pool << " at " << row.gap << (row.playing ? " in play" : " stopped"));
    if (row.moves) {
      // Each frame closes the same share of the gap, about 14.5 % at 60 frames a second.
      EXPECT_NEAR(p.x - 2, row.gap * (1 - 0.145f), 0.01f);
      EXPECT_NEAR(p.y, 1, 1e-5);
      EXPECT_EQ(p.z, 0.25f) << "z is left alone";
    } else {
      EXPECT_EQ(p, start);
    }
    pools->ReturnObjectToPool(goods);
  }
}

// The pull starts strictly inside 0.4 units, and each frame starts from rest: the gap shrinks by
// the same factor frame after frame (a velocity carried over would speed the coin up).
TEST_F(GoodsTest, TheMagnetReachesStrictlyInsidePointFourAndClosesTheSameShareEveryFrame) {
  Build();
  PlayWithoutContacts();
  struct Row {
    float gap;
    bool moves;
  };
  const Row rows[] = {{0.4f, false}, {std::nextafter(0.4f, 0.f), true}, {0.2f, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "gap " << row.gap);
    SceneObject* coin =
        pools->GetObjectFromPool(GameConst::refresh_coin_PoolName, Vec3(row.gap, 0, 0), engine::Identity());
    ASSERT_NE(coin, nullptr);
    float gap = row.gap;
    for (int frame = 0; frame < 4; ++frame) {
      engine::HeadlessPlatform::Step(1);
      float now = coin->transform()->position().x;
      if (!row.moves) {
        EXPECT_EQ(now, row.gap) << "frame " << frame;
        continue;
      }
      EXPECT_NEAR(now / gap, 1 - 0.145f, 0.002f) << "frame " << frame;
      gap = now;
    }
    pools->ReturnObjectToPool(coin);
  }
}

}  // namespace
}  // namespace game::world_test
