#pragma once
// The pickup spawner: one of bomb, liquor, shield and gasoline every 10 s of play, inside the view
// around the player, each of the four once per cycle of four in random order.
//
// Nothing to set on the spawner's object: Initialize builds PoolName.
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/world/refresh_base.h"

namespace game {

class ObstacleRefresh : public RefreshBase {
 public:
  // The pools drawn from: "boom", "liquor", "shield", "gasoline".
  std::vector<std::string_view> PoolName;

  void Initialize() override;
  void StartRefresh() override;
  void StopCoroutine() override;
  engine::Routine Refresh() override;

  using RefreshBase::StopCoroutine;

  // The next pool name: one of PoolName not yet in USED (recorded there), or, once all were used,
  // any of PoolName after clearing USED.
  std::string_view NextPoolName(std::vector<std::string_view>& used);

 private:
  std::vector<std::string_view> temp_;        // the running routine's names used this cycle
  std::vector<std::string_view> candidates_;  // NextPoolName's scratch
};

}  // namespace game
