#pragma once
// The game scene's pools: every name the game asks for, with sizes that cover steady play on any
// level, so nothing is made during a run. All pools may grow; growing is logged.
#include <vector>

#include "game/core/pool_info.h"

namespace game {

std::vector<PoolInfo> GamePoolList();

}  // namespace game
