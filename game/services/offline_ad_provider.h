#pragma once
// An ad-mediation provider that works with no network: a requested ad "loads" after a delay, or
// fails to with the configured fill rate; a shown ad is one of our house-ad cards on the AdOverlay.
// Like a real SDK it answers later: every event reaches the listeners on the game thread, in a
// frame after the action that caused it (loads after `loadDelaySeconds` of unscaled time).
//
// Set on its object: `overlay` (without one, shows fail to play) and `config`.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/services/ad_mediation.h"
#include "game/services/ad_overlay.h"

namespace game {

struct OfflineAdConfig {
  float loadDelaySeconds = 3;  // from a request to its loaded (or failed) event
  float fillRate = 1;          // share of requests that load, 0..1
  float rewardSeconds = 5;     // a rewarded video's countdown
  float bannerHeight = 50;
  uint32_t seed = 1;  // the fill draws have their own source, so ads never change a game
};

class OfflineAdProvider : public engine::Component, public AdMediation {
 public:
  OfflineAdConfig config;
  AdOverlay* overlay = nullptr;
  // Fills in the house-ad card for the Nth ad shown (reusing the texts' room); the scene sets one
  // that knows the shop and the goals.
  std::function<void(int n, HouseAdCard& card)> cardSource;

  void InitialiseNetwork1(std::string_view sdkKey) override;
  void InitialiseNetwork2(std::string_view appId) override;
  void InitialiseNetwork3(std::string_view appId) override;
  void InitialiseSdk(const AdMediationConfig& config) override;
  void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  void RequestInterstitialAd(std::string_view adUnitId, std::string_view keywords,
                             std::string_view userDataKeywords) override;
  void RequestRewardedVideo(std::string_view adUnitId, const RewardedVideoRequest& request) override;
  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void ShowBanner(std::string_view adUnitId, bool shouldShow) override;
  void DestroyBanner(std::string_view adUnitId) override;
  void ShowInterstitialAd(std::string_view adUnitId) override;
  void ShowRewardedVideo(std::string_view adUnitId, std::string_view customData) override;
  void Subscribe(AdEventListener* listener) override;
  void Unsubscribe(AdEventListener* listener) override;

  bool initialised() const { return initialised_; }
  int requestCount() const { return requests_; }

  void Awake() override;
  void Update() override;

 private:
  enum class Event {
    BannerLoaded,
    InterstitialLoaded,
    InterstitialFailed,
    InterstitialShown,
    InterstitialClicked,
    InterstitialDismissed,
    RewardedLoaded,
    RewardedFailed,
    RewardedShown,
    RewardedClicked,
    RewardedFailedToPlay,
    RewardedReward,
    RewardedClosed,
  };
  enum class Unit { Idle, Loading, Loaded, Showing };
  // Units and errors are named by pointers to texts that outlive the event (the unit's key in
  // units_, a literal), so queueing one allocates nothing.
  struct Pending {
    Event event;
    const std::string* adUnit;
    const char* error;
    double due = 0;      // unscaled time
    int afterFrame = 0;  // delivered in a later frame than this
  };

  void Queue(Event event, std::string_view adUnit, float delay = 0, const char* error = "");
  void Load(std::string_view adUnit, Event loaded, Event failed);
  void Show(std::string_view adUnit, AdOverlay::Kind kind);
  void Deliver(const Pending& pending);
  bool Fills();
  Unit& StateOf(std::string_view adUnit);
  const std::string& KeyOf(std::string_view adUnit);

  std::vector<AdEventListener*> listeners_;
  std::vector<Pending> queue_;
  std::vector<Pending> due_;
  std::map<std::string, Unit, std::less<>> units_;
  HouseAdCard card_;
  bool initialised_ = false;
  int requests_ = 0;
  int cards_ = 0;
  uint32_t rng_ = 0;
  bool seeded_ = false;
};

}  // namespace game
