// The pickup spawner: every 10 s one of the four pickups, each once per cycle of four, and a fresh
// cycle at every start.
#include "game/world/obstacle_refresh.h"

#include <set>
#include <vector>

#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

class ObstacleRefreshTest : public WorldTest {
 protected:
  std::vector<GoodsType> Kinds() const {
    std::vector<GoodsType> kinds;
    for (SceneObject* o : obstacleRefresh->openGobj) kinds.push_back(o->GetComponent<Goods>()->Type);
    return kinds;
  }
  static std::set<GoodsType> Window(const std::vector<GoodsType>& kinds, size_t from) {
    return {kinds.begin() + long(from), kinds.begin() + long(from + 4)};
  }
};

TEST_F(ObstacleRefreshTest, EveryPickupOncePerCycleOfFourAndAFreshCycleAfterARestart) {
  Build();
  Play();
  obstacleRefresh->StartRefresh();
  StepSeconds(9.9f);
  EXPECT_TRUE(obstacleRefresh->openGobj.empty()) << "placed before its first period";
  StepSeconds(10 * 11 + 1);  // a second's margin for the waits' frame rounding
  std::vector<GoodsType> kinds = Kinds();
  ASSERT_EQ(kinds.size(), 12u);
  const std::set<GoodsType> all{GoodsType::BOOM, GoodsType::LIQUOR, GoodsType::SHIELD, GoodsType::GASOLINE};
  for (size_t cycle : {0u, 4u, 8u}) EXPECT_EQ(Window(kinds, cycle), all) << "cycle from " << cycle;

  // Two into a cycle, then a restart: the next four are again one of each.
  obstacleRefresh->StopCoroutine();
  obstacleRefresh->ReceiveAllObj();
  obstacleRefresh->StartRefresh();
  StepSeconds(20);
  obstacleRefresh->StopCoroutine();
  obstacleRefresh->ReceiveAllObj();
  obstacleRefresh->StartRefresh();
  StepSeconds(41);
  kinds = Kinds();
  ASSERT_EQ(kinds.size(), 4u);
  EXPECT_EQ(Window(kinds, 0), all);
}

TEST_F(ObstacleRefreshTest, AStepDueWhilePausedPlacesNothing) {
  Build();
  Play();
  gm->isPause = true;
  obstacleRefresh->StartRefresh();
  StepSeconds(10);
  EXPECT_TRUE(obstacleRefresh->openGobj.empty());
  gm->isPause = false;
  StepSeconds(10);
  EXPECT_EQ(obstacleRefresh->openGobj.size(), 1u);
}

}  // namespace
}  // namespace game::world_test
