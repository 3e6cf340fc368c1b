#pragma once
// Reports game events by bare name to the three analytics back-ends (social app events,
// attribution, analytics), in that order. No SDK is linked yet: the back-ends are an in-memory
// sink that keeps the latest reports for tests and debugging.
//
// Nothing to set on its object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace game {

class AnalyticsMgr : public engine::Component {
 public:
  static constexpr std::string_view achievedLevel = "pass_";
  static constexpr std::string_view deathCount = "game_over_at_";
  static constexpr std::string_view rewardAd = "watch_reward_video_ad";
  static constexpr std::string_view interstitialAd = "show_interstitial_ad";
  static constexpr std::string_view share = "Share";
  static constexpr int kSinkSize = 256;  // reports kept

  enum class Backend { Social, Attribution, Analytics };
  struct Report {
    Backend backend;
    std::string name;
  };

  AnalyticsMgr();
  ~AnalyticsMgr() override;

  // The manager made last, or nullptr: none is made on demand.
  static AnalyticsMgr* Instance() { return _instance; }

  // LEVEL is the level number as decimal text: "pass_" + level, to all three back-ends.
  void AchievedLevel(std::string_view level);
  // "game_over_at_" + level, to all three.
  void DeathCount(std::string_view level);
  // "show_interstitial_ad", to all three.
  void InterstitialAd();

  // Oldest first.
  const std::vector<Report>& reports() const { return reports_; }
  void ClearReports() { reports_.clear(); }

 private:
  void SendToAll(std::string_view prefix, std::string_view suffix = {});
  void Send(Backend backend, std::string_view name);

  static inline AnalyticsMgr* _instance = nullptr;
  std::vector<Report> reports_;
  std::string name_;  // reused for building names
};

}  // namespace game
