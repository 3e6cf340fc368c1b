#include "game/flow/level_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/event_manger.h"
#include "game/core/game_const.h"
#include "game/core/local_level.h"
#include "game/core/local_save.h"
#include "game/core/random_level.h"
#include "game/flow/game_manager.h"
#include "game/player/car_behavior.h"
#include "game/world/refresh_manager.h"

namespace game {
namespace {

constexpr float kTenSecondWindow = 10;
constexpr int32_t kLastFixedCoinLevel = 5;  // levels 1 to 5 always ask for coins
constexpr int32_t kMaxSpeedupTarget = 30;

EventHandler Handler(LevelManager* self) { return EventHandler::Bind<&LevelManager::HandleMsg>(self); }

const LevelTerm* TermOf(const std::optional<std::vector<LevelTerm>>& terms, LevelType type) {
  if (!terms) return nullptr;
  for (const LevelTerm& term : *terms)
    if (term.LevelType == int32_t(type)) return &term;
  return nullptr;
}

// Saved counts and levels may sit anywhere in 32 bits (a hand edit, a long life): sums saturate
// instead of wrapping, so no file can overflow a target or drop progress back to level 1.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

bool IsGoalKind(int32_t value) {
  return value >= int32_t(LevelType::CollectCoin) && value <= int32_t(LevelType::SpeedupTime);
}

}  // namespace

LevelManager::LevelManager() {
  // Room for a bag of every kind, so the draws at level passes take nothing from the heap.
  constexpr size_t kKinds = size_t(LevelType::SpeedupTime);
  bag_.Use.emplace().reserve(kKinds);
  bag_.All.emplace().reserve(kKinds);
  left_.reserve(kKinds);
}

LevelManager::~LevelManager() {
  // The bus outlives scenes; a handler left behind would call a dead tracker.
  EventManger::Instance().UnRegisterEvent(GameEventType::Level_Params, Handler(this));
  Release();
}

void LevelManager::Start() {
  if (!LocalSave::Get<std::vector<LevelTerm>>(GameConst::FileName_LevelTerm)) {
    levelTerms = std::vector<LevelTerm>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    LocalSave::Write(GameConst::FileName_LevelTerm, *levelTerms);
  }
  if (!LocalSave::Get<RandomLevel>(GameConst::FileName_RandomLevel)) {
    RandomLevel bag;
    bag.Use = std::vector<game::LevelType>{};
    bag.All = std::vector<game::LevelType>{game::LevelType::CollectCoin, game::LevelType::DestoryCar,
                                           game::LevelType::DestoryCarTenMin, game::LevelType::SpeedupTime,
                                           game::LevelType::SurviveTime};
    LocalSave::Write(GameConst::FileName_RandomLevel, bag);
  }
}

void LevelManager::Initialize() {
  EventManger& bus = EventManger::Instance();
  bus.UnRegisterEvent(GameEventType::Level_Params);
  bus.RegisterEvent(GameEventType::Level_Params, Handler(this));

  std::optional<LocalLevel> saved = LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel);
  // Read into the list the last run left, so a restart takes no memory.
  if (!levelTerms) levelTerms.emplace();
  if (!LocalSave::Read(GameConst::FileName_LevelTerm, *levelTerms)) levelTerms.reset();

  // A record without a usable level (missing key, hand edit) plays the first one.
  Level = saved ? std::max(saved->level, 1) : 1;
  LevelType = game::LevelType::CollectCoin;
  if (Level > kLastFixedCoinLevel) {
    // A kind the pass counts cannot place (0, 9, a hand edit) would leave the level unplayable.
    int32_t next = saved->nextType;
    bool counted = !levelTerms || TermOf(levelTerms, game::LevelType(next));
    if (IsGoalKind(next) && counted) LevelType = game::LevelType(next);
  }
  const LevelTerm* term = TermOf(levelTerms, LevelType);
  // A negative count (a hand edit) is no count at all.
  LevelTypeCount = SaturatingAdd(1, term ? std::max(term->LevelCount, 0) : 0);
  InitProperty();
  time = 1;
}

void LevelManager::InitProperty() {
  SetCoinCount(0);
  SetSpeedupTime(0);
  SetDestoryTenmin(0);
  SetDestoryCarCount(0);
  if (LevelType == game::LevelType::SurviveTime) SetSurviveTime(SurviveTarget());
}

void LevelManager::HandleMsg(const BaseEventMsg& msg) {
  game::LevelType unit = msg.Params[0].Get<game::LevelType>();
  if (unit != LevelType) return;
  switch (unit) {
    case game::LevelType::CollectCoin:
      coinCount += 1;
      HandleCoin();
      break;
    case game::LevelType::DestoryCar:
      destoryCarCount += 1;
      HandleDestoryCar();
      break;
    case game::LevelType::DestoryCarTenMin:
      destoryTenmin += 1;
      HandleDestoryCarTenmin();
      break;
    case game::LevelType::SurviveTime:
      suiviveTime -= 1;
      HandleSurviveTime();
      break;
    case game::LevelType::SpeedupTime:
      speedupTime += 1;
      HandleSpeedup();
      break;
    case game::LevelType::NULL_:
      break;
  }
}

void LevelManager::Update() {
  GameManager* game = GameManager::Instance();
  if (!game || !game->isStart) return;
  if (!carBehavior)
    if (engine::SceneObject* car = scene()->FindWithTag(GameConst::player_Tag))
      carBehavior = car->GetComponent<CarBehavior>();

  if (LevelType == game::LevelType::SpeedupTime && carBehavior && carBehavior->isSpeed) {
    if (time >= 1) {
      time = 0;
      game->SendLevelParmter(game::LevelType::SpeedupTime);
    } else {
      time += engine::Time::deltaTime();
    }
  } else if (LevelType == game::LevelType::SurviveTime) {
    if (time >= 1) {
      game->SendLevelParmter(game::LevelType::SurviveTime);
      time = 0;
    } else {
      time += engine::Time::deltaTime();
    }
  } else if (LevelType == game::LevelType::DestoryCarTenMin && destoryTenmin > 0 &&
             engine::Time::time() - OldTime > kTenSecondWindow) {
    destoryTenmin = 0;
  }
}

void LevelManager::PassLevel() {
  SendLevelPass();
  if (levelTerms)
    for (LevelTerm& term : *levelTerms)
      if (term.LevelType == int32_t(LevelType)) term.LevelCount = SaturatingAdd(term.LevelCount, 1);
  LevelType = game::LevelType::NULL_;

  if (!carBehavior)
    if (engine::SceneObject* car = scene()->FindWithTag(GameConst::player_Tag))
      carBehavior = car->GetComponent<CarBehavior>();
  if (carBehavior) {
    carBehavior->RemoveJoystick();
    carBehavior->moveCamera = false;
  }
  RefreshManager* spawners = RefreshManager::Instance();
  spawners->StopCoroutineAll();
  spawners->ReceiveAll();

  LocalLevel next;
  next.level = SaturatingAdd(Level, 1);  // the last level is played again, never level 1
  next.levelType = int32_t(LevelType);
  next.nextType = Level >= kLastFixedCoinLevel ? int32_t(RandomLevelType()) : 0;
  if (levelTerms) LocalSave::Write(GameConst::FileName_LevelTerm, *levelTerms);
  LocalSave::Write(GameConst::FileName_LocalLevel, next);
}

void LevelManager::SendLevelPass() {
  BaseEventMsg msg;
  msg.MsgType = GameEventType::Level_Pass;
  msg.Params = EventParams{EventParam(Level)};
  EventManger::Instance().SendEvent(GameEventType::Level_Pass, msg);
}

// Each block of five new kinds holds every kind once; the block's first kind comes from all five.
game::LevelType LevelManager::RandomLevelType() {
  // An empty bag has nothing to draw from: treated like a missing one.
  if (!LocalSave::Read(GameConst::FileName_RandomLevel, bag_) || !bag_.All || bag_.All->empty())
    return game::LevelType::CollectCoin;
  std::vector<game::LevelType>& all = *bag_.All;
  if (!bag_.Use) bag_.Use.emplace();
  std::vector<game::LevelType>& used = *bag_.Use;

  left_.clear();
  for (game::LevelType kind : all)
    if (std::find(used.begin(), used.end(), kind) == used.end() &&
        std::find(left_.begin(), left_.end(), kind) == left_.end())
      left_.push_back(kind);

  game::LevelType drawn;
  if (left_.empty()) {
    drawn = all[size_t(engine::Random::Range(0, int(all.size())))];
    used.clear();
  } else {
    drawn = left_[size_t(engine::Random::Range(0, int(left_.size())))];
  }
  used.push_back(drawn);
  LocalSave::Write(GameConst::FileName_RandomLevel, bag_);
  return drawn;
}

void LevelManager::HandleCoin() {
  if (LevelType == game::LevelType::CollectCoin && coinCount == CoinTarget()) PassLevel();
}

void LevelManager::HandleSurviveTime() {
  if (LevelType == game::LevelType::SurviveTime && suiviveTime < 0) PassLevel();
}

void LevelManager::HandleDestoryCar() {
  if (LevelType == game::LevelType::DestoryCar && destoryCarCount >= DestoryCarTarget()) PassLevel();
}

void LevelManager::HandleDestoryCarTenmin() {
  if (LevelType != game::LevelType::DestoryCarTenMin) return;
  if (destoryTenmin == 1) OldTime = engine::Time::time();
  if (destoryTenmin >= DestoryTenminTarget()) PassLevel();
}

void LevelManager::HandleSpeedup() {
  if (LevelType == game::LevelType::SpeedupTime && speedupTime >= SpeedupTarget()) PassLevel();
}

void LevelManager::SetCoinCount(int32_t value) {
  coinCount = value;
  HandleCoin();
}

void LevelManager::SetSurviveTime(float value) {
  suiviveTime = value;
  HandleSurviveTime();
}

void LevelManager::SetDestoryCarCount(int32_t value) {
  destoryCarCount = value;
  HandleDestoryCar();
}

void LevelManager::SetDestoryTenmin(int32_t value) {
  destoryTenmin = value;
  HandleDestoryCarTenmin();
}

void LevelManager::SetSpeedupTime(int32_t value) {
  speedupTime = value;
  HandleSpeedup();
}

// From level 6 the count of passed coin levels sets the target. Without that count (a lost
// "LevelTerm.json") 3N - 12 drops to zero or below, which would pass the level before its first
// coin or never; one coin is the least a coin level asks for.
int32_t LevelManager::CoinTarget() const {
  if (Level <= kLastFixedCoinLevel) return Level + 1;
  return std::max(SaturatingAdd(-12, 3 * int64_t(LevelTypeCount)), 1);
}

float LevelManager::SurviveTarget() const { return float(10 * int64_t(LevelTypeCount) + 50); }

int32_t LevelManager::Target(game::LevelType kind) const {
  switch (kind) {
    case game::LevelType::CollectCoin:
      return CoinTarget();
    case game::LevelType::SurviveTime:
      return SaturatingAdd(50, 10 * int64_t(LevelTypeCount));
    case game::LevelType::DestoryCar:
      return DestoryCarTarget();
    case game::LevelType::DestoryCarTenMin:
      return DestoryTenminTarget();
    case game::LevelType::SpeedupTime:
      return SpeedupTarget();
    default:
      return 0;
  }
}

int32_t LevelManager::DestoryCarTarget() const { return SaturatingAdd(LevelTypeCount, 2); }

int32_t LevelManager::DestoryTenminTarget() const { return 3; }

int32_t LevelManager::SpeedupTarget() const {
  return std::min(int32_t(std::ceil(float(Level) / 5.f)) + 4, kMaxSpeedupTarget);
}

}  // namespace game
