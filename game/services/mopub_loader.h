#pragma once
// The ad loader: the one place the game talks to the ad-mediation SDK. Before its first frame it
// starts the SDK and its three networks; from then on it keeps one interstitial and one rewarded
// video loaded by polling every 20 s of scaled game time (so nothing polls while paused). Callers
// ask whether an ad is loaded, show it, and get one completion callback when it closes.
//
// Set on its object: `sdk` (none: ads are off and nothing loads) and the settings below, before the
// object wakes. The loader does not own the SDK.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/scene_singleton.h"
#include "game/services/ad_mediation.h"

namespace game {

class MopubLoader : public engine::Component,
                    public AdEventListener,
                    public engine::SceneSingleton<MopubLoader, engine::SingletonSlot::kSetOnCreation> {
 public:
  // What happened while an ad was up; handed to the completion callback, then cleared.
  struct ADState {
    bool IsGetReward = false;
    bool IsClicked = false;
  };
  using ADCallback = engine::InlineFunction<void(ADState)>;
  enum class ADType : int32_t { Reward = 0, Banner = 1, Interstitial = 2 };

  MopubLoader();

  // Instance(): the loader made last, or nullptr: none is made on demand.

  // Settings issued by the ad services (checked when they are read, see ServiceSettings).
  AdMediation* sdk = nullptr;
  std::string bannerAdUnit = "banner";
  std::string interstitialAdUnit = "interstitial";
  std::string rewardedVideoAdUnit = "rewardedvideo";
  std::string network1SdkKey;
  std::string network2AppId;
  std::string network3AppId;

  float pollingTime = 20;
  float accumulateTime = 0;
  bool isBannerShowed = false;
  ADState InterstitialState;
  ADState RewardState;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsInterstitialADLoaded() const { return Loaded(interstitialAdUnit); }
  bool IsRewardADLoaded() const { return Loaded(rewardedVideoAdUnit); }
  bool IsBannerADLoaded() const { return Loaded(_bannerAdUnit); }
  // Keeps HANDLER for the dismissal and asks the SDK to show the interstitial.
  void ShowInterstitialAD(ADCallback handler);
  // Keeps HANDLER for the close and asks the SDK to show the rewarded video, with no custom data.
  void ShowRewardAD(ADCallback handler);
  void RequestInterstitial();  // unless one is loaded
  void RequestReward();        // unless one is loaded
  void RequestBanner();        // at the bottom centre, unless one is showing
  void request();              // what the poll asks for
  void ShowBannerAD(bool shouldShow);
  void DistoryBannerAD();
  void rewardTEST();
  void InterstitialTest();

  // SDK events.
  void OnAdLoadedEvent(std::string_view adUnitId, float height) override;
  void OnAdFailedEvent(std::string_view adUnitId, std::string_view error) override;
  void OnAdClickedEvent(std::string_view adUnitId) override;
  void OnAdExpandedEvent(std::string_view adUnitId) override;
  void OnAdCollapsedEvent(std::string_view adUnitId) override;
  void OnInterstitialLoadedEvent(std::string_view adUnitId) override;
  void OnInterstitialFailedEvent(std::string_view adUnitId, std::string_view error) override;
  void OnInterstitialShownEvent(std::string_view adUnitId) override;
  void OnInterstitialClickedEvent(std::string_view adUnitId) override;
  void OnInterstitialDismissedEvent(std::string_view adUnitId) override;
  void OnInterstitialExpiredEvent(std::string_view adUnitId) override;
  void OnRewardedVideoLoadedEvent(std::string_view adUnitId) override;
  void OnRewardedVideoFailedEvent(std::string_view adUnitId, std::string_view error) override;
  void OnRewardedVideoExpiredEvent(std::string_view adUnitId) override;
  void OnRewardedVideoShownEvent(std::string_view adUnitId) override;
  void OnRewardedVideoClickedEvent(std::string_view adUnitId) override;
  void OnRewardedVideoFailedToPlayEvent(std::string_view adUnitId, std::string_view error) override;
  void OnRewardedVideoReceivedRewardEvent(std::string_view adUnitId, std::string_view label, float amount) override;
  void OnRewardedVideoClosedEvent(std::string_view adUnitId) override;
  void OnRewardedVideoLeavingApplicationEvent(std::string_view adUnitId) override;

 private:
  engine::Routine Polling();
  void StartSdk();
  void BannerLoaded(std::string_view adUnitId, float height);
  void AdLoaded(std::string_view adUnit);
  void AdDismissed(std::string_view adUnit);
  void AdFailed(std::string_view adUnitId, std::string_view action, std::string_view error);
  void LogEvent(std::string_view event, std::string_view adUnitId);
  bool Loaded(std::string_view adUnit) const;

  std::string _bannerAdUnit;
  std::map<std::string, bool, std::less<>> _adUnitToLoadedMapping;
  ADCallback rewardCallBack;
  ADCallback interstitialCallBack;
  bool subscribed_ = false;
  std::string line_;  // log lines are built here, in room kept from one to the next
};

}  // namespace game
