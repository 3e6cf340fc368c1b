#pragma once
// A built-in player for --bot, the soak and the benchmarks. It plays only through what a person
// has: taps on the widgets it sees, found by name in the laid-out UI and tapped at their place on
// screen through the same pointer door as the window's mouse and touches (so hit-testing and draw
// order decide what a tap reaches), a thumb pressed on open road and dragged to hold the floating
// stick, and a gamepad's stick while the thumb is off the screen. It starts runs, taps the level card, continues after
// a pass, revives when a video is offered and otherwise restarts, follows the guided shop visit, now and then gives up
// for the start screen to shop (buying what it can afford, which also chooses it) and now and then
// pauses and continues. In play it steers toward coins and wanted pickups and away from chasers
// that close in, circling off to the side because the car out-turns them.
//
// Deterministic for a given seed: its own choices come from its own generator.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/state_hash.h"

namespace engine {
class SceneObject;
}

namespace game {

class AdOverlay;
class BaseEventMsg;

class BotDriver : public engine::Component {
 public:
  // What the bot saw, for the line it prints at exit.
  struct Report {
    int runs = 0, deaths = 0, revives = 0, restarts = 0, levels_passed = 0, max_level = 0;
    int coins_taken = 0, coins_rewarded = 0, coins_spent = 0, balance = 0;
    double game_seconds = 0, survival_mean_s = 0, survival_max_s = 0;
    int pauses = 0, shop_visits = 0, purchases = 0, ads = 0;  // not in the line
  };

  BotDriver();
  ~BotDriver() override;

  float dangerRadius = 5.f;  // world units: chasers nearer than this are dodged
  float thinkAfter = 0.6f;   // seconds (unscaled) a person takes before the next tap
  // The player's whims, off unless set (--bot sets them; a benchmark wants steady play).
  int shopEvery = 0;   // every so many deaths it gives up for the start screen and shops (0: never)
  int pauseEvery = 0;  // about one run in so many is paused once and continued (0: never)
  uint32_t seed = 1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // The stick direction the bot would choose now (length 1).
  engine::Vec2 ChooseDirection() const;
  const Report& report();
  // The report as one compact JSON line, ending with the state hash.
  std::string ReportLine();
  // The world, folded in every kHashEvery frames of play; the caller adds the saves at the end.
  engine::StateHash& stateHash() { return stateHash_; }
  static constexpr int kHashEvery = 600;
  // The bot of the active scene, or nullptr.
  static BotDriver* Active();

 private:
  void Play();
  bool WatchAd();
  void UseMenus();
  bool Shop();
  // False when something covers it.
  bool Tap(engine::SceneObject* widget);
  bool TapNamed(std::string_view panel, std::string_view name);
  engine::SceneObject* Find(std::string_view panel, std::string_view name = {}) const;
  bool Shown(std::string_view panel, std::string_view name = {}) const;
  void LiftFinger();
  void ReleaseKeys();
  void EndSurvival();

  void OnGameOver(const BaseEventMsg& msg);
  void OnLevelPass(const BaseEventMsg& msg);
  void OnRunStart(const BaseEventMsg& msg);
  void OnCoin(const BaseEventMsg& msg);

  std::mt19937 rng_;
  Report report_;
  engine::StateHash stateHash_;
  std::vector<float> survivals_;
  float wait_ = 0;           // unscaled seconds until the next tap
  bool fingerDown_ = false;  // on the stick
  bool wasPlaying_ = false;
  engine::Vec2 press_{0};   // where the thumb went down on the stick
  engine::Vec2 finger_{0};  // where it is now
  bool keysDown_ = false;   // the gamepad's stick deflected instead
  float playStart_ = -1;    // game time this stretch of play began; -1 while not playing
  float pauseAt_ = -1;      // game time of this run's pause, or -1
  bool pausedThisRun_ = false;
  bool wantShop_ = false;
  bool revivePending_ = false;  // the revive button was tapped; the video has not answered yet
  float reviveWaited_ = 0;
  int shopStep_ = 0;
  bool listening_ = false;
  AdOverlay* ad_ = nullptr;
  bool adSeen_ = false;  // the open ad was counted
  bool away_ = false;  // the window lost focus: nobody is there to tap
};

}  // namespace game
