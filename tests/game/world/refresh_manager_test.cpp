// The spawner framework: starting, stopping and emptying all spawners or one kind, the enemy death
// hand-back, the live enemy list the bomb empties, and the base spawn point around the player.
#include "game/world/refresh_manager.h"

#include <functional>
#include <set>
#include <vector>

#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

// Drives the spawners through the manager and directly, and checks each spawner's openGobj list
// against InPool(), which needs an object to be both pooled and inactive. An object can leave one
// without the other: a coin picked up is pooled but still listed, and a dropped car is unlisted
// but not pooled. Play() stops and empties every spawner, so a test starts what it needs after
// that call.
class RefreshManagerTest : public WorldTest {};

// Adds nothing to its base, so only its type sets it apart; a lookup that accepted derived
// spawners would take it for an EnemyRefresh.
struct SubEnemyRefresh : EnemyRefresh {};

TEST_F(RefreshManagerTest, StoppingASpawnerNeverStartedLeavesTheBaseAloneButTheKindsClearTheFlag) {
  Build();
  auto* bare = engine::Engine::Instance().activeScene()->CreateObject("Bare")->AddComponent<RefreshBase>();
  struct Row {
    RefreshBase* spawner;
    bool flagAfter;
  };
  const Row rows[] = {{bare, true}, {enemyRefresh, false}, {coinRefresh, false}, {obstacleRefresh, false}};
  for (const Row& row : rows) {
    // Set by hand with no routine running, so the row sees only what StopCoroutine() does to the
    // flag.
    row.spawner->CortinueActived = true;
    row.spawner->StopCoroutine();
    EXPECT_EQ(row.spawner->CortinueActived, row.flagAfter) << typeid(*row.spawner).name();
  }
}

TEST_F(RefreshManagerTest, GameOverStopsEverySpawnerAndPutsEverythingPlacedBackInItsPool) {
  Build(HeldEnemies);
  SaveLevel(7);
  // The level is saved first because the run reads it when it starts.
  Play();
  refreshes->StartRefreshAll();
  // Pickups come every 10 s, at 10 and 20, so 21 s gives the two expected below with a second to
  // spare.
  StepSeconds(21);
  // The player picks up a few coins: back in the pool, still listed.
  for (int i = 0; i < 3; ++i) pools->ReturnObjectToPool(coinRefresh->openGobj[size_t(i)]);

  // Collected before the lists are emptied, as afterwards nothing would lead to these objects. The
  // three coins already returned are among them, so ReceiveAll() also meets objects that are back
  // in their pool.
  std::set<SceneObject*> placed;
  for (RefreshBase* r : refreshes->refreshes) placed.insert(r->openGobj.begin(), r->openGobj.end());
  EXPECT_EQ(enemyRefresh->openGobj.size(), 4u);
  EXPECT_EQ(coinRefresh->openGobj.size(), 8u);
  EXPECT_EQ(obstacleRefresh->openGobj.size(), 2u);
  // At least one marker must be showing now, or the check that all are hidden afterwards would
  // prove nothing.
  bool anyMarker = false;
  for (SceneObject* e : enemyRefresh->openGobj) anyMarker |= Tip(e)->activeSelf();
  EXPECT_TRUE(anyMarker);

  refreshes->StopCoroutineAll();
  refreshes->ReceiveAll();
  for (RefreshBase* r : refreshes->refreshes) {
    EXPECT_TRUE(r->openGobj.empty());
    EXPECT_FALSE(r->CortinueActived);
  }
  for (SceneObject* o : placed) {
    EXPECT_TRUE(InPool(o)) << o->name;
    // Tip() dereferences the child it looks up, so it is asked only of objects tagged as enemies.
    if (o->CompareTag(GameConst::enemy_Tag)) { EXPECT_FALSE(Tip(o)->activeSelf()); }
  }
  // Three pickup periods long, so a routine that outlived the stop would show up.
  StepSeconds(30);
  for (RefreshBase* r : refreshes->refreshes) EXPECT_TRUE(r->openGobj.empty()) << "a stopped spawner placed again";
}

TEST_F(RefreshManagerTest, EnemyDeathHandsBackOnlyAnEnemyObjectGivenAsTheParameter) {
  Build(HeldEnemies);
  enemyRefresh->RefreEnemy(GameConst::enemy_PoolName, Vec3(5, 0, 0));
  SceneObject* enemy = enemyRefresh->openGobj[0];
  struct Row {
    EventParams params;
    bool handedBack;
  };
  // All rows share one enemy, so the row that hands it back must be last; any row after it would
  // find the list already empty.
  const Row rows[] = {
      {EventParams{}, false},
      {EventParams{EventParam(int32_t(7))}, false},
      {EventParams{EventParam(static_cast<SceneObject*>(nullptr))}, false},
      {EventParams{EventParam(enemy)}, true},
  };
  for (const Row& row : rows) {
    BaseEventMsg msg;
    msg.MsgType = GameEventType::Enemy_Death;
    msg.Params = row.params;
    EventManger::Instance().SendEvent(GameEventType::Enemy_Death, msg);
    EXPECT_EQ(enemyRefresh->openGobj.empty(), row.handedBack);
    EXPECT_EQ(InPool(enemy), row.handedBack);
  }
}

TEST_F(RefreshManagerTest, TheEnemyListIsTheSpawnersOwnAndMatchesOnlyTheExactKind) {
  Build(HeldEnemies);
  SaveLevel(9);
  auto* sub = engine::Engine::Instance().activeScene()->CreateObject("Sub")->AddComponent<SubEnemyRefresh>();
  // Put at the front, so a search that matched derived types would reach it before the real enemy
  // spawner.
  refreshes->refreshes.insert(refreshes->refreshes.begin(), sub);
  sub->Initialize();

  refreshes->StartRefresh<EnemyRefresh>();
  EXPECT_FALSE(sub->CortinueActived);
  EXPECT_TRUE(enemyRefresh->CortinueActived);
  // Every spawner in the list derives from RefreshBase, but none is exactly that type, so the
  // answer is null.
  EXPECT_EQ(refreshes->GetRefreshObj<RefreshBase>(), nullptr);
  std::vector<SceneObject*>* list = refreshes->GetRefreshObj<EnemyRefresh>();
  // Compares addresses: the caller gets the spawner's own vector, not a copy, and so sees later
  // placements and removals through the same pointer.
  ASSERT_EQ(list, &enemyRefresh->openGobj);
  ASSERT_EQ(list->size(), 0u) << "not playing: nothing placed";

  // Stopped before the run starts every spawner (a second start would run two routines), then
  // started again in play: its first step comes at once.
  refreshes->StopCoroutine<EnemyRefresh>();
  Play();
  refreshes->StartRefresh<EnemyRefresh>();
  EXPECT_FALSE(sub->CortinueActived);
  StepSeconds(5);
  ASSERT_EQ(list->size(), 3u);
  // The bomb: destroy from the front until the list is empty.
  std::vector<SceneObject*> cars = *list;
  // No frame runs between calls, so each car must leave the list within DestoryCar() itself. The
  // guard ends the loop after ten tries if one does not.
  for (int guard = 0; !list->empty() && guard < 10; ++guard)
    list->front()->GetComponent<EnemyHealth>()->DestoryCar(false);
  EXPECT_TRUE(list->empty());
  for (SceneObject* car : cars) EXPECT_TRUE(InPool(car));
}

TEST_F(RefreshManagerTest, EmptyingEndsOverADestroyedEntryAndDroppingKeepsTheObjectsOut) {
  Build(HeldEnemies);
  for (float x : {3.f, 4.f, 5.f}) enemyRefresh->RefreEnemy(GameConst::enemy_PoolName, Vec3(x, 0, 0));
  std::vector<SceneObject*> cars = enemyRefresh->openGobj;
  // Made visible and moved off zero, so that hiding and resetting each leave a difference to
  // check.
  Tip(cars[0])->SetActive(true);
  Tip(cars[0])->transform()->SetLocalPosition(Vec3(1, 2, 0));

  enemyRefresh->DeleteAllFromList();  // dropped, not handed back; markers hidden and reset
  EXPECT_TRUE(enemyRefresh->openGobj.empty());
  EXPECT_FALSE(InPool(cars[0]));
  EXPECT_FALSE(Tip(cars[0])->activeSelf());
  EXPECT_EQ(Tip(cars[0])->transform()->localPosition(), Vec3(0));

  enemyRefresh->openGobj = cars;
  // The middle entry is the destroyed one, so the cars on both sides show that emptying carries on
  // past it.
  engine::Engine::Instance().activeScene()->Destroy(cars[1]);  // destroyed, still listed
  enemyRefresh->ReceiveAllObj();
  EXPECT_TRUE(enemyRefresh->openGobj.empty());
  EXPECT_TRUE(InPool(cars[0]));
  EXPECT_TRUE(InPool(cars[2]));
}

TEST_F(RefreshManagerTest, BaseSpawnPointsLieInTheViewInAQuadrantAroundThePlayer) {
  Build();
  // The second centre is away from the origin, so points spread around the origin instead of the
  // player would fail.
  for (Vec3 centre : {Vec3(0, 0, 0), Vec3(-40, 17, 0)}) {
    MoveViewTo(centre);
    coinRefresh->init();
    Vec3 bl, tr;
    ViewCorners(bl, tr);
    std::set<int> quadrants;
    for (int i = 0; i < 400; ++i) {
      Vec3 p = coinRefresh->GetRefreshPosition();
      ASSERT_TRUE(bl.x <= p.x && p.x <= tr.x && bl.y <= p.y && p.y <= tr.y) << p.x << "," << p.y;
      ASSERT_GE(std::fabs(p.x - centre.x), 0.5f);
      ASSERT_GE(std::fabs(p.y - centre.y), 0.5f);
      EXPECT_EQ(p.z, 0);
      // Numbers the quadrants 0 to 3: around (-40, 17), the point (-38, 15) gives 1 * 2 + 0 = 2.
      // The half-unit gap asserted above keeps points off the axes.
      quadrants.insert((p.x > centre.x) * 2 + (p.y > centre.y));
    }
    EXPECT_EQ(quadrants.size(), 4u);
  }
}

}  // namespace
}  // namespace game::world_test
