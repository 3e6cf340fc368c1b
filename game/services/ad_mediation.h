#pragma once
// The ad-mediation SDK as the ad loader sees it: the start-up calls, the requests and shows, and the
// twenty ad events. Every provider (the offline one we ship, a real SDK later, a test double) sits
// behind this interface. Events reach the subscribed listeners on the game thread.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The mediation SDK's start-up configuration.
struct AdMediationConfig {
  struct NetworkSetting {
    std::string network;
    std::string key;
    std::string value;
  };
  std::string adUnitId;                           // the rewarded-video unit
  std::vector<std::string> advancedBidders;       // none
  std::vector<NetworkSetting> mediationSettings;  // network 2 carries "npa" = "1"
  std::vector<std::string> networksToInit;        // network 1, 2, 3 in this order
};

// What a rewarded-video request passes besides its unit.
struct RewardedVideoRequest {
  std::string keywords;
  std::string userDataKeywords;
  double latitude = 99999;  // 99999: no location
  double longitude = 99999;
  std::string customerId;
};

enum class BannerPosition { BottomCenter };

// The SDK's ad events. Handlers run on the game thread.
class AdEventListener {
 public:
  virtual ~AdEventListener() = default;
  virtual void OnAdLoadedEvent(std::string_view adUnitId, float height) = 0;
  virtual void OnAdFailedEvent(std::string_view adUnitId, std::string_view error) = 0;
  virtual void OnAdClickedEvent(std::string_view adUnitId) = 0;
  virtual void OnAdExpandedEvent(std::string_view adUnitId) = 0;
  virtual void OnAdCollapsedEvent(std::string_view adUnitId) = 0;
  virtual void OnInterstitialLoadedEvent(std::string_view adUnitId) = 0;
  virtual void OnInterstitialFailedEvent(std::string_view adUnitId, std::string_view error) = 0;
  virtual void OnInterstitialShownEvent(std::string_view adUnitId) = 0;
  virtual void OnInterstitialClickedEvent(std::string_view adUnitId) = 0;
  virtual void OnInterstitialDismissedEvent(std::string_view adUnitId) = 0;
  virtual void OnInterstitialExpiredEvent(std::string_view adUnitId) = 0;
  virtual void OnRewardedVideoLoadedEvent(std::string_view adUnitId) = 0;
  virtual void OnRewardedVideoFailedEvent(std::string_view adUnitId, std::string_view error) = 0;
  virtual void OnRewardedVideoExpiredEvent(std::string_view adUnitId) = 0;
  virtual void OnRewardedVideoShownEvent(std::string_view adUnitId) = 0;
  virtual void OnRewardedVideoClickedEvent(std::string_view adUnitId) = 0;
  virtual void OnRewardedVideoFailedToPlayEvent(std::string_view adUnitId, std::string_view error) = 0;
  virtual void OnRewardedVideoReceivedRewardEvent(std::string_view adUnitId, std::string_view label, float amount) = 0;
  virtual void OnRewardedVideoClosedEvent(std::string_view adUnitId) = 0;
  virtual void OnRewardedVideoLeavingApplicationEvent(std::string_view adUnitId) = 0;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void InitialiseNetwork1(std::string_view sdkKey) = 0;  // sets the key, then starts it
  virtual void InitialiseNetwork2(std::string_view appId) = 0;
  virtual void InitialiseNetwork3(std::string_view appId) = 0;
  virtual void InitialiseSdk(const AdMediationConfig& config) = 0;
  virtual void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
  virtual void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
  virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;

  virtual void RequestInterstitialAd(std::string_view adUnitId, std::string_view keywords,
                                     std::string_view userDataKeywords) = 0;
  virtual void RequestRewardedVideo(std::string_view adUnitId, const RewardedVideoRequest& request) = 0;
  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view adUnitId, bool shouldShow) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;
  virtual void ShowInterstitialAd(std::string_view adUnitId) = 0;
  virtual void ShowRewardedVideo(std::string_view adUnitId, std::string_view customData) = 0;

  // A listener hears every event from its subscription until it unsubscribes.
  virtual void Subscribe(AdEventListener* listener) = 0;
  virtual void Unsubscribe(AdEventListener* listener) = 0;
};

}  // namespace game
