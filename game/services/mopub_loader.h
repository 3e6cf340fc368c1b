#pragma once
// The ad loader: the one place the game talks to the ad-mediation SDK. It keeps a loaded flag per
// ad unit, shows an interstitial with a completion callback, and creates the banner on request.
//
// No SDK is linked yet: requests and shows are only counted, and nothing loads until an SDK
// backend (or a test) delivers the SDK's events through the On...Event methods below, as the SDK
// would on the game thread. So IsInterstitialADLoaded() is false until then.
//
// The scene may set the three ad unit ids (settings issued by the ad service).
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"

namespace game {

class MopubLoader : public engine::Component {
 public:
  // What happened while an ad was up; handed to the completion callback, then cleared.
  struct ADState {
    bool IsGetReward = false;
    bool IsClicked = false;
  };
  using ADCallback = engine::InlineFunction<void(ADState)>;
  enum class ADType : int32_t { Reward = 0, Banner = 1, Interstitial = 2 };

  MopubLoader();
  ~MopubLoader() override;

  // The loader made last, or nullptr: none is made on demand.
  static MopubLoader* Instance() { return _instance; }

  std::string bannerAdUnit = "banner";
  std::string interstitialAdUnit = "interstitial";
  std::string rewardedVideoAdUnit = "rewardedvideo";
  bool isBannerShowed = false;
  ADState InterstitialState;

  void Awake() override;

  bool IsInterstitialADLoaded() const;
  // Keeps HANDLER for the dismissal and asks the SDK to show the interstitial.
  void ShowInterstitialAD(ADCallback handler);
  // Loads an interstitial unless one is loaded.
  void RequestInterstitial();
  // Creates the banner at the bottom centre unless one is showing.
  void RequestBanner();

  // SDK events.
  void OnAdLoadedEvent(std::string_view adUnitId, float height);
  void OnInterstitialLoadedEvent(std::string_view adUnitId);
  void OnInterstitialClickedEvent(std::string_view adUnitId);
  void OnInterstitialDismissedEvent(std::string_view adUnitId);

  // What was asked of the SDK so far.
  int interstitialRequests() const { return interstitialRequests_; }
  int interstitialShows() const { return interstitialShows_; }
  int bannerRequests() const { return bannerRequests_; }

 private:
  void AdLoaded(std::string_view adUnit);
  void AdDismissed(std::string_view adUnit);
  bool* LoadedFlag(std::string_view adUnit);  // nullptr for a unit the loader does not know

  static inline MopubLoader* _instance = nullptr;
  std::unordered_map<std::string, bool> _adUnitToLoadedMapping;
  ADCallback interstitialCallBack;
  int interstitialRequests_ = 0;
  int interstitialShows_ = 0;
  int bannerRequests_ = 0;
};

}  // namespace game
