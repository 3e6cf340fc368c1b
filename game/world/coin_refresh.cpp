/*
 * Spawns coins in a loop that runs while CortinueActived is set: wait, check that play is on, take
 * a coin from the pool and list it in openGobj.
 */
#include "game/world/coin_refresh.h"

#include "engine/core/scene_object.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"

namespace game {

void CoinRefresh::init() {
  RefreshBase::init();
  AutoReceiveToPool = true;
  AutoReceiveTime = 60;
}

void CoinRefresh::StartRefresh() { StartEvery(2.5f); }

void CoinRefresh::StopCoroutine() {
  RefreshBase::StopCoroutine();
  CortinueActived = false;
}

engine::Routine CoinRefresh::Refresh() {
  for (;;) {
    if (!CortinueActived) co_return;
    // Waiting before the play check delays the first coin by one interval and keeps the `continue`
    // below from spinning without ever yielding.
    co_await wait;
    if (!GameManager::Instance()->CheckGameStart()) continue;
    engine::SceneObject* coin = PoolMgr::Instance()->GetObjectFromPool(GameConst::refresh_coin_PoolName,
                                                                       GetRefreshPosition(), engine::Identity());
    if (coin) openGobj.push_back(coin);
  }
}

void CoinRefresh::AutoReceive(engine::SceneObject* gobj) {
  GameManager::Instance()->DelayHandle(AutoReceiveTime, [this, gobj] {
    // An inactive coin counts as already handed back, so it is not returned twice.
    if (!gobj->activeSelf()) return;
    DeleteFromList(gobj);
    PoolMgr::Instance()->ReturnObjectToPool(gobj);
  });
}

}  // namespace game
