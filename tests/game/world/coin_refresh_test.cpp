// The coin spawner: a coin every 2.5 s of play around wherever the player is, none while paused,
// and an exhausted pool that neither leaves an empty entry nor stops the spawner.
#include "game/world/coin_refresh.h"

#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

class CoinRefreshTest : public WorldTest {};

TEST_F(CoinRefreshTest, ACoinEveryPeriodOfPlayInTheViewAroundThePlayerNoneWhilePaused) {
  Build();
  const Vec3 centre(12, -7, 0);
  Play();
  MoveViewTo(centre);
  coinRefresh->StartRefresh();
  engine::HeadlessPlatform::Step(140);  // not yet one period
  EXPECT_TRUE(coinRefresh->openGobj.empty());
  engine::HeadlessPlatform::Step(12);
  ASSERT_EQ(coinRefresh->openGobj.size(), 1u);

  gm->isPause = true;
  StepSeconds(2.5f);
  EXPECT_EQ(coinRefresh->openGobj.size(), 1u);
  gm->isPause = false;
  StepSeconds(2.5f * 3 + 1);  // a second's margin for the waits' frame rounding
  ASSERT_EQ(coinRefresh->openGobj.size(), 4u);

  Vec3 bl, tr;
  ViewCorners(bl, tr);
  for (SceneObject* coin : coinRefresh->openGobj) {
    Vec3 p = coin->transform()->position();
    EXPECT_EQ(coin->GetComponent<Goods>()->Type, GoodsType::COIN);
    EXPECT_TRUE(bl.x <= p.x && p.x <= tr.x && bl.y <= p.y && p.y <= tr.y) << p.x << "," << p.y;
    EXPECT_GE(std::fabs(p.x - centre.x), 0.5f);
    EXPECT_GE(std::fabs(p.y - centre.y), 0.5f);
  }
}

TEST_F(CoinRefreshTest, AnExhaustedPoolLeavesNoEmptyEntryAndTheSpawnerGoesOn) {
  Build([](std::vector<PoolInfo>& list) {
    PoolEntry(list, GameConst::refresh_coin_PoolName).poolSize = 2;
    PoolEntry(list, GameConst::refresh_coin_PoolName).fixedSize = true;
  });
  Play();
  coinRefresh->StartRefresh();
  StepSeconds(2.5f * 4);
  ASSERT_EQ(coinRefresh->openGobj.size(), 2u);
  for (SceneObject* coin : coinRefresh->openGobj) EXPECT_NE(coin, nullptr);

  coinRefresh->ReceiveObj(coinRefresh->openGobj[0]);
  StepSeconds(3);
  EXPECT_EQ(coinRefresh->openGobj.size(), 2u) << "the spawn routine stopped";
}

}  // namespace
}  // namespace game::world_test
