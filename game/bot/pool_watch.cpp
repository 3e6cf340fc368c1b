/*
 * Checks the object pools every frame and again after each crash, and logs what is off. Update
 * compares pool sizes with the configured ones, then runs a return check once its deadline has
 * passed. OnGameOver arms the two deadlines in game time, one for bullets and one for the other
 * pools. The checks only read PoolMgr's data and never change a pool.
 */
#include "game/bot/pool_watch.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/pool_mgr.h"

namespace game {
namespace {

bool StaysOut(std::string_view pool) {
  return pool == GameConst::Car_PoolName || pool == GameConst::background_PoolName ||
         pool == GameConst::expolsion_PoolName || pool == GameConst::LoseExpression_PoolName || pool.starts_with("UI");
}

}  // namespace

PoolWatch::~PoolWatch() {
  if (listening_)
    EventManger::Instance().UnRegisterEvent(GameEventType::Game_GameOver,
                                            EventHandler::Bind<&PoolWatch::OnGameOver>(this));
}

void PoolWatch::Awake() {
  EventManger::Instance().RegisterEvent(GameEventType::Game_GameOver, EventHandler::Bind<&PoolWatch::OnGameOver>(this));
  listening_ = true;
}

void PoolWatch::OnGameOver(const BaseEventMsg& msg) {
  if (!msg.Params[0].Get<bool>()) return;
  // Both deadlines are set anew here, so a second crash before they pass postpones the checks
  // instead of adding more.
  checkAt_ = engine::Time::time() + kCheckAfter;
  checkBulletsAt_ = engine::Time::time() + kCheckBulletsAfter;
}

void PoolWatch::Update() {
  CheckGrowth();
  if (checkAt_ >= 0 && engine::Time::time() >= checkAt_) {
    // Cleared before the check, so one crash gives one check; -1 means none is due.
    checkAt_ = -1;
    CheckReturned(false);
  }
  if (checkBulletsAt_ >= 0 && engine::Time::time() >= checkBulletsAt_) {
    checkBulletsAt_ = -1;
    CheckReturned(true);
  }
}

int PoolWatch::CheckGrowth() {
  PoolMgr* pools = PoolMgr::Instance();
  int problems = 0;
  for (const PoolInfo& info : pools->poolInfo) {
    auto it = pools->PoolMap().find(info.poolName);
    if (it == pools->PoolMap().end() || it->second.poolSize <= info.poolSize) continue;
    ++problems;
    // A pool already logged still counts as a problem, so the result stays above zero while the
    // log gets one line per pool.
    if (std::find(grown_.begin(), grown_.end(), info.poolName) != grown_.end()) continue;
    grown_.push_back(info.poolName);
    engine::Debug::LogError("pool watch: pool " + info.poolName + " grew past its configured " +
                            std::to_string(info.poolSize) + " to " + std::to_string(it->second.poolSize));
  }
  return problems;
}

int PoolWatch::CheckReturned(bool bullets) {
  int problems = 0;
  for (const auto& [name, pool] : PoolMgr::Instance()->PoolMap()) {
    if (StaysOut(name) || (name == GameConst::bullet_PoolName) != bullets) continue;
    // With a poolSize of 20 and 17 copies on the stack, 3 are out.
    int out = pool.poolSize - int(pool.availableObjStack.size());
    if (out == 0) continue;
    ++problems;
    engine::Debug::LogError("pool watch: " + std::to_string(out) + " of " + std::to_string(pool.poolSize) +
                            " copies of pool " + name + " are still out after a game over");
  }
  return problems;
}

}  // namespace game
