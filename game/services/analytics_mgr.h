#pragma once
// Reports game events by bare name to the three analytics back-ends (social app events,
// attribution, analytics), in that order, each through its own method. On creation it starts the
// social and attribution back-ends; when the app comes back from the background it logs the social
// back-end's app activation again.
//
// Set on its object: a sink per back-end (none: that back-end only keeps the in-memory list) and,
// for attribution, the developer key and package identifier (`attributionEnabled` false: no start
// steps and no events reach attribution). The latest reports stay in memory for tests and debugging.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_singleton.h"
#include "game/services/analytics_sink.h"

namespace game {

class AnalyticsMgr : public engine::Component,
                     public engine::SceneSingleton<AnalyticsMgr, engine::SingletonSlot::kSetOnCreation> {
 public:
  static constexpr std::string_view achievedLevel = "pass_";
  static constexpr std::string_view deathCount = "game_over_at_";
  static constexpr std::string_view rewardAd = "watch_reward_video_ad";
  static constexpr std::string_view interstitialAd = "show_interstitial_ad";
  static constexpr std::string_view share = "Share";
  static constexpr int kSinkSize = 256;  // reports kept in memory

  enum class Backend { Social, Attribution, Analytics };
  struct Report {
    Backend backend;
    std::string name;
    bool step = false;  // a start-up step, not an event
  };

  AnalyticsMgr();

  // Instance(): the manager made last, or nullptr: none is made on demand.

  std::unique_ptr<AnalyticsSink> socialSink;
  std::unique_ptr<AnalyticsSink> attributionSink;
  std::unique_ptr<AnalyticsSink> analyticsSink;
  std::string attributionDevKey;  // a secret: only ever recorded as "set"
  std::string packageId;
  bool attributionEnabled = true;

  // The start steps, once the object's settings are in.
  void Awake() override;
  // While enabled it hears the window come back from the background (focus regained).
  void OnEnable() override;
  void OnDisable() override;
  // PAUSED false: the app is back in the foreground.
  void OnApplicationPause(bool paused);

  // LEVEL is the level number as decimal text: "pass_" + level, to all three back-ends.
  void AchievedLevel(std::string_view level);
  void DeathCount(std::string_view level);
  void RewardAd();
  void InterstitialAd();
  void ShareEvent();  // social and attribution only

  void Facebook_LogAchievedLevelEvent(std::string_view level);
  void Facebook_LogDeathCountEvent(std::string_view level);
  void Facebook_LogRewardAdEvent();
  void Facebook_LogInterstitialAdEvent();
  void Facebook_LogShareEvent();
  void Appsflyer_LogAchievedLevelEvent(std::string_view level);
  void Appsflyer_LogDeathCountEvent(std::string_view level);
  void Appsflyer_LogRewardAdEvent();
  void Appsflyer_LogInterstitialAdEvent();
  void Appsflyer_LogShareEvent();
  void Firebase_LogAchievedLevelEvent(std::string_view level);
  void Firebase_LogDeathCountEvent(std::string_view level);
  void Firebase_LogRewardAdEvent();
  void Firebase_LogInterstitialAdEven();
  void Firebase_LogShareEvent();  // sends nothing

  // Oldest first.
  std::span<const Report> reports() const { return {reports_.data(), size_t(reportCount_)}; }
  void ClearReports() { reportCount_ = 0; }

 private:
  void SocialStart();
  void Send(Backend backend, std::string_view prefix, std::string_view suffix = {});
  void Record(Backend backend, std::string_view kind, std::string_view name);

  std::vector<Report> reports_;  // kSinkSize slots made up front, their names' room kept
  int reportCount_ = 0;
  std::string name_;  // reused for building names
  bool socialInitialised_ = false;
};

}  // namespace game
