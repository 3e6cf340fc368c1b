#pragma once
// The game controller: owns the player car, the coin balance and the state of the current run.
// It starts the other managers, prepares each run (StartGame), lets it begin (UIMain_Click), pauses
// it, ends it on a crash (a revive offer 1.5 s later, and an interstitial every third run), revives
// it, and hands a passed level to the level-passed panel once the car has driven off. It also turns
// pickups into effects and relays the car skin's skills.
//
// The scene sets: mainCamera (the game camera, carrying a CameraControl; else the main camera),
// Joystick, SetLanguage (a LanguageSelector; one is added when unset), TipLevel, isDeleteAll.
// Awake reads isDeleteAll and fills the pools: set both before the controller wakes (a scene
// builder's objects all wake once the build is done). The player car comes from the "Car" pool
// and is found by the tag "Player" before the first frame; it must carry a CarBehavior.
//
// Counters read by a getter and written by a Set method: CoinCount()/SetCoinCount, SpeedRate()/SetSpeedRate,
// LifeCount()/SetLifeCount.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/routine.h"
#include "engine/core/scene_singleton.h"
#include "game/core/level_type.h"
#include "game/core/resource_dir.h"

namespace engine {
class Camera;
class LanguageSelector;
class SceneObject;
class VirtualJoystick;
}  // namespace engine

namespace game {

class BaseEventMsg;
class CarBehavior;
class RunScope;

class GameManager : public engine::Component,
                    public engine::SceneSingleton<GameManager, engine::SingletonSlot::kSetOnCreation> {
 public:
  using Action = engine::InlineFunction<void()>;

  ~GameManager() override;

  // Instance(): the game controller made last, or nullptr while the scene has none.

  engine::Camera* mainCamera = nullptr;
  bool isDeleteAll = false;               // development switch: wipe every saved JSON file on creation
  bool isPause = false;                   // the pause panel is open
  bool isStart = false;                   // play is running
  engine::SceneObject* player = nullptr;  // the player car, set before the first frame
  engine::VirtualJoystick* Joystick = nullptr;
  engine::LanguageSelector* SetLanguage = nullptr;
  int32_t TipLevel = 0;         // after passing this level the skin panel replaces the level-passed panel
  int32_t GameCount = 0;        // runs started since launch; not saved
  bool islead = false;          // this run is the tutorial run
  int32_t coinCount = 0;        // the balance; write it through SetCoinCount so it is saved
  int32_t CurCoin = 0;          // coins counted toward the next gun in this run
  float largenDuration = 7;     // gun duration, seconds
  int32_t largenCondition = 9;  // coins per gun
  int32_t speedRate = 100;      // car speed, percent
  int32_t lifeCount = 0;        // lives granted by the car skin

  // Lifecycle.
  void Awake() override;
  void Start() override;

  void Initialize();
  void setLanguage();
  void AddListener();
  // Prepares a run: the one before it ends first, with everything it started.
  void StartGame();
  void UIMain_Click();
  void Revive();
  void Pause();
  bool CheckGameStart() const { return isStart && !isPause; }
  // The player leaves the run for the start screen (the home button, the pause panel's exit, the
  // revive panel's close): time runs again, play stops, a car still out ends as
  // Game_GameOver(false) (spawners stopped, no revive), and everything the run started is cancelled.
  void LeaveRun();
  // The run's car is still out: it has neither crashed nor been switched off after a pass.
  bool CarOut() const;
  // The current run's own routines; see RunScope.
  RunScope& run() const { return *run_; }
  // Runs ACTION after TIME seconds of scaled game time (held by a pause). Asked for in a run, the
  // delay is the run's and dies with it.
  void DelayHandle(float time, Action action);
  void HandleGameover(const BaseEventMsg& Msg);
  void HandleLevelPass(const BaseEventMsg& msg);
  void CoinSave(int32_t count);

  // Balance and skill values.
  int32_t CoinCount() const { return coinCount; }
  void SetCoinCount(int32_t value);
  int32_t SpeedRate() const { return speedRate; }
  void SetSpeedRate(int32_t value);
  int32_t LifeCount() const { return lifeCount; }
  void SetLifeCount(int32_t value);

  // Messages.
  void SendSpeedSkill();
  void SendLifeCount();
  void SendGetCoin();
  void SendCoinNum();
  void SendLevel();
  // One unit of goal progress, sent only when TYPE is the current level's goal kind.
  void SendLevelParmter(LevelType type);
  // The chosen expression skin's picture folder; the first one without "Expression.json".
  ResourceDir GetExpression() const;

  // Pickups and skills (event handlers).
  void GetCoinMsg(const BaseEventMsg& msg);
  void IsFire();
  void GetLiquor(const BaseEventMsg& msg);
  void GetShield(const BaseEventMsg& msg);
  void GetGasoline(const BaseEventMsg& msg);
  void GetBoom(const BaseEventMsg& msg);
  void HandeleSkillAll(const BaseEventMsg& Msg);
  void HandeleSkillLifeChange(const BaseEventMsg& Msg);

 private:
  engine::Routine CheckCarLeave();
  engine::Routine SaveCoin(int32_t coin);
  engine::Routine HandleDelay(float time, Action act);
  // Cancels what the current run started: its routines, the level card, the tutorial overlay.
  void EndRun();
  // Car at the origin, camera over it, car shown and reset.
  void PlaceCar();
  CarBehavior* car() const;
  engine::Camera* camera() const;
  static void ReportInterstitialClick(bool clicked);

  RunScope* run_ = nullptr;
  bool listening_ = false;
};

}  // namespace game
