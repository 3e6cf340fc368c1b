/*
 * Measures a run through bus events and folds it into the saved bests. The start event notes the
 * time and level and zeroes the coins, coin events count up, and a crash or a pass both lead to
 * OnRunEnd, which merges with the file. The file is read again at each end, so no copy of the
 * bests is held between runs.
 */
#include "game/flow/career_bests_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/time.h"
#include "game/core/base_event_msg.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/flow/level_manager.h"

namespace game {
namespace {

template <auto Method>
EventHandler Bind(CareerBestsTracker* self) {
  return EventHandler::Bind<Method>(self);
}

}  // namespace

CareerBestsTracker::~CareerBestsTracker() {
  // Without Awake nothing was registered, so there is nothing to take off the bus.
  if (!listening_) return;
  EventManger& bus = EventManger::Instance();
  bus.UnRegisterEvent(GameEventType::UIMain_Level, Bind<&CareerBestsTracker::OnRunStart>(this));
  bus.UnRegisterEvent(GameEventType::Game_GetCoin, Bind<&CareerBestsTracker::OnCoin>(this));
  bus.UnRegisterEvent(GameEventType::Game_GameOver, Bind<&CareerBestsTracker::OnRunEnd>(this));
  bus.UnRegisterEvent(GameEventType::Level_Pass, Bind<&CareerBestsTracker::OnRunEnd>(this));
}

void CareerBestsTracker::Awake() {
  EventManger& bus = EventManger::Instance();
  bus.RegisterEvent(GameEventType::UIMain_Level, Bind<&CareerBestsTracker::OnRunStart>(this));
  bus.RegisterEvent(GameEventType::Game_GetCoin, Bind<&CareerBestsTracker::OnCoin>(this));
  bus.RegisterEvent(GameEventType::Game_GameOver, Bind<&CareerBestsTracker::OnRunEnd>(this));
  bus.RegisterEvent(GameEventType::Level_Pass, Bind<&CareerBestsTracker::OnRunEnd>(this));
  listening_ = true;
}

CareerBests CareerBestsTracker::Load() {
  return LocalSave::Get<CareerBests>(GameConst::FileName_CareerBests).value_or(CareerBests{});
}

void CareerBestsTracker::OnRunStart(const BaseEventMsg&) {
  startedAt_ = engine::Time::timeAsDouble();
  LevelManager* levels = LevelManager::Instance();
  level_ = levels ? levels->Level : 0;
  coins_ = 0;
}

void CareerBestsTracker::OnCoin(const BaseEventMsg&) {
  // Coins before the first run start do not count, and the count stops at its maximum because
  // signed overflow is undefined.
  if (startedAt_ >= 0 && coins_ < std::numeric_limits<int32_t>::max()) ++coins_;
}

void CareerBestsTracker::OnRunEnd(const BaseEventMsg&) {
  // Negative until the first run start. It is not reset below, so an end after a revive measures
  // from the same start.
  if (startedAt_ < 0) return;
  // Whole seconds, rounded down: 75.9 counts as 75. The clamp comes before the cast below, since
  // converting an out-of-range double to int32_t is undefined.
  const double seconds = std::clamp(std::floor(engine::Time::timeAsDouble() - startedAt_), 0.0, 2147483647.0);
  const std::optional<CareerBests> saved = LocalSave::Get<CareerBests>(GameConst::FileName_CareerBests);
  CareerBests best = saved.value_or(CareerBests{});
  best.HighestLevel = std::max(best.HighestLevel, level_);
  best.LongestRun = std::max(best.LongestRun, int32_t(seconds));
  best.MostCoins = std::max(best.MostCoins, coins_);
  // With no readable file the record is written even if the run beat nothing; otherwise an
  // unchanged record costs no write.
  if (!saved || best != *saved) LocalSave::Write(GameConst::FileName_CareerBests, best);
}

}  // namespace game
