#pragma once
// The level goal tracker. Initialize (at every run start) reads the level to play and its goal kind,
// resets the counters, and makes itself the only Level_Params handler; play then brings one unit of
// progress per event (coins, destroyed enemies) or per second (surviving, driving sped up). When the
// goal is met PassLevel announces Level_Pass, stops play and saves the next level, the pass counts
// per kind and, from level 5 on, the next goal kind drawn from the bag in "RandomLevel.json".
//
// Nothing to set on its object. The default "LevelTerm.json" and "RandomLevel.json" are written
// before its first frame.
//
// Each counter is read by a getter and written by a Set method that stores it and runs the pass test:
// CoinCount()/SetCoinCount, SurviveTime()/SetSurviveTime, DestoryCarCount()/SetDestoryCarCount,
// DestoryTenmin()/SetDestoryTenmin, SpeedupTime()/SetSpeedupTime.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_singleton.h"
#include "game/core/level_term.h"
#include "game/core/level_type.h"
#include "game/core/random_level.h"

namespace game {

class BaseEventMsg;
class CarBehavior;

class LevelManager : public engine::Component,
                     public engine::SceneSingleton<LevelManager, engine::SingletonSlot::kMadeOnDemand> {
 public:
  LevelManager();
  ~LevelManager() override;

  // Instance(): the registered tracker, or a new one on a new object of the active scene.
  static constexpr const char* kObjectName = "LevelManager";  // the object Instance() makes

  int32_t Level = 1;
  game::LevelType LevelType = game::LevelType::NULL_;  // NULL_ once the level is passed
  int32_t LevelTypeCount = 0;                          // 1 + levels of the current kind passed before
  float OldTime = 0;                                   // game time of the first destruction in the 10-second window
  std::optional<std::vector<LevelTerm>> levelTerms;
  CarBehavior* carBehavior = nullptr;  // the player car's, found when first needed
  float time = 1;                      // seconds gathered toward the next timed unit
  int32_t coinCount = 0;
  float suiviveTime = 0;  // seconds left to survive
  int32_t destoryCarCount = 0;
  int32_t destoryTenmin = 0;
  int32_t speedupTime = 0;

  void Start() override;
  void Update() override;

  void Initialize();
  void InitProperty();
  void HandleMsg(const BaseEventMsg& msg);
  void PassLevel();
  void SendLevelPass();
  game::LevelType RandomLevelType();

  void HandleCoin();
  void HandleSurviveTime();
  void HandleDestoryCar();
  void HandleDestoryCarTenmin();
  void HandleSpeedup();

  int32_t CoinCount() const { return coinCount; }
  void SetCoinCount(int32_t value);
  float SurviveTime() const { return suiviveTime; }
  void SetSurviveTime(float value);
  int32_t DestoryCarCount() const { return destoryCarCount; }
  void SetDestoryCarCount(int32_t value);
  int32_t DestoryTenmin() const { return destoryTenmin; }
  void SetDestoryTenmin(int32_t value);
  int32_t SpeedupTime() const { return speedupTime; }
  void SetSpeedupTime(int32_t value);

  // The target the pass test of goal KIND holds for the current level (Level, LevelTypeCount),
  // what the HUD shows; 0 for NULL_. The survive target is the countdown's start in whole seconds.
  int32_t Target(game::LevelType kind) const;
  // Targets of the current level (Level, LevelTypeCount), for the HUD and the pass tests.
  int32_t CoinTarget() const;
  float SurviveTarget() const;  // the starting value of the survive countdown
  int32_t DestoryCarTarget() const;
  int32_t DestoryTenminTarget() const;
  int32_t SpeedupTarget() const;

 private:
  // The bag and the kinds left in it, read again at each pass into the same room.
  RandomLevel bag_;
  std::vector<game::LevelType> left_;
};

}  // namespace game
