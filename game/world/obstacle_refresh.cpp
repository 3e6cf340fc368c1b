/*
 * Places one pickup per period from a pool whose name has not come up yet in the current cycle.
 * StartRefresh hands the period to StartEvery, which starts Refresh; that loop asks NextPoolName
 * for a name and GetRefreshPosition for a spot. Initialize must have run first, because it fills
 * PoolName and takes the camera.
 */
#include "game/world/obstacle_refresh.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"
#include "game/flow/game_manager.h"

namespace game {
namespace {

bool Contains(const std::vector<std::string_view>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void ObstacleRefresh::Initialize() {
  RefreshBase::Initialize();
  PoolName = {GameConst::refresh_boom_PoolName, GameConst::refresh_liquor_PoolName, GameConst::refresh_shield_PoolName,
              GameConst::refresh_gasoline_PoolName};
  temp_.reserve(PoolName.size() + 1);
  candidates_.reserve(PoolName.size());
}

void ObstacleRefresh::StartRefresh() { StartEvery(10); }

void ObstacleRefresh::StopCoroutine() {
  RefreshBase::StopCoroutine();
  CortinueActived = false;
}

// With four names and two in USED, the draw is over the other two. The fifth call finds no
// candidate, clears USED and draws from all four, so the last name of one cycle can also open the
// next.
std::string_view ObstacleRefresh::NextPoolName(std::vector<std::string_view>& used) {
  if (PoolName.empty()) return {};
  candidates_.clear();
  for (std::string_view name : PoolName)
    if (!Contains(used, name) && !Contains(candidates_, name)) candidates_.push_back(name);
  std::string_view name;
  if (!candidates_.empty()) {
    name = candidates_[size_t(engine::Random::Range(0, int(candidates_.size())))];
  } else {
    used.clear();
    name = PoolName[size_t(engine::Random::Range(0, int(PoolName.size())))];
  }
  used.push_back(name);
  return name;
}

engine::Routine ObstacleRefresh::Refresh() {
  temp_.clear();  // each start begins a fresh cycle
  for (;;) {
    if (!CortinueActived) co_return;
    co_await wait;
    // Tested after the wait, so a period that ends outside play places nothing and uses up no
    // name.
    if (!GameManager::Instance()->CheckGameStart()) continue;
    std::string_view name = NextPoolName(temp_);
    engine::SceneObject* pickup =
        PoolMgr::Instance()->GetObjectFromPool(name, GetRefreshPosition(), engine::Identity());
    if (pickup) openGobj.push_back(pickup);
  }
}

}  // namespace game
