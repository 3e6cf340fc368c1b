/*
 * Keeps a loaded flag for each ad unit and drives the SDK from it. Awake builds the flags, Start
 * initialises the SDK and then begins the poll, and the SDK's events come back through the
 * listener methods while the component is enabled. A load event sets a unit's flag; a dismissal
 * clears it, asks for the next ad and hands what happened to the stored callback. Clicks and
 * rewards are gathered in a state per ad kind between those two points, so they must arrive before
 * the closing event to be reported.
 */
#include "game/services/mopub_loader.h"

#include <cassert>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {
// Room for a typical log line up front, so building one need not allocate.
MopubLoader::MopubLoader() { line_.reserve(256); }

void MopubLoader::LogEvent(std::string_view event, std::string_view adUnitId) {
  line_.assign(event).append(": ").append(adUnitId);
  engine::Debug::Log(line_);
}

// The unit ids are settings, so the flags are made once the scene has set them.
void MopubLoader::Awake() {
  // The banner calls and IsBannerADLoaded use this copy, so a later change to bannerAdUnit does
  // not reach them.
  _bannerAdUnit = bannerAdUnit;
  _adUnitToLoadedMapping.clear();
  for (const std::string* unit : {&bannerAdUnit, &interstitialAdUnit, &rewardedVideoAdUnit})
    _adUnitToLoadedMapping.emplace(*unit, false);
}

void MopubLoader::Start() {
  // The SDK is initialised before the poll starts, so no polled request can precede it.
  StartSdk();
  StartCoroutine(Polling(), "Polling");
}

void MopubLoader::OnEnable() {
  // The flag keeps a second enable from subscribing twice. Without an SDK it stays false, so
  // OnDisable has nothing to undo.
  if (sdk && !subscribed_) sdk->Subscribe(this);
  subscribed_ = sdk != nullptr;
}

void MopubLoader::OnDisable() {
  if (sdk && subscribed_) sdk->Unsubscribe(this);
  subscribed_ = false;
}

void MopubLoader::StartSdk() {
  if (!sdk) return;
  sdk->InitialiseNetwork1(network1SdkKey);
  sdk->InitialiseNetwork2(network2AppId);
  sdk->InitialiseNetwork3(network3AppId);
  AdMediationConfig config;
  config.adUnitId = rewardedVideoAdUnit;
  config.mediationSettings.push_back({"network2", "npa", "1"});  // non-personalised ads
  config.networksToInit = {"network1", "network2", "network3"};
  sdk->InitialiseSdk(config);
  sdk->LoadBannerPluginsForAdUnits({bannerAdUnit});
  sdk->LoadInterstitialPluginsForAdUnits({interstitialAdUnit});
  sdk->LoadRewardedVideoPluginsForAdUnits({rewardedVideoAdUnit});
}

engine::Routine MopubLoader::Polling() {
  while (true) {
    accumulateTime += engine::Time::deltaTime();
    if (accumulateTime >= pollingTime) {
      // Reset to zero, not reduced by pollingTime, so the overshoot is lost: 19.99 plus a 0.03
      // frame polls at 20.02 and the next wait is again a full 20. The first poll likewise comes a
      // full interval after Start, not at once.
      accumulateTime = 0;
      request();
      engine::Debug::Log("tick ======");
    }
    co_await engine::WaitForEndOfFrame();
  }
}

void MopubLoader::ShowInterstitialAD(ADCallback handler) {
  // Stored before the SDK is called, so the handler is in place for any event that follows. A
  // second call replaces a handler still waiting.
  interstitialCallBack = std::move(handler);
  if (sdk) sdk->ShowInterstitialAd(interstitialAdUnit);
}

void MopubLoader::ShowRewardAD(ADCallback handler) {
  rewardCallBack = std::move(handler);
  if (sdk) sdk->ShowRewardedVideo(rewardedVideoAdUnit, {});
}

void MopubLoader::RequestInterstitial() {
  // Only a finished load sets the flag, so a poll during a slow load asks again. OfflineAdProvider
  // ignores such a repeat because its unit is no longer idle.
  if (IsInterstitialADLoaded()) return;
  if (sdk) sdk->RequestInterstitialAd(interstitialAdUnit, "", "");
  engine::Debug::Log("_interstitialAdUnit ==========> Loading.......");
}

void MopubLoader::RequestReward() {
  if (IsRewardADLoaded()) return;
  if (sdk) sdk->RequestRewardedVideo(rewardedVideoAdUnit, RewardedVideoRequest{});
  engine::Debug::Log("_rewardedVideoAdUnit ==========> Loading.......");
}

void MopubLoader::RequestBanner() {
  // Tests whether a banner is showing, not whether one is loaded. The poll does not ask for
  // banners, so callers must.
  if (isBannerShowed) return;
  if (sdk) sdk->CreateBanner(_bannerAdUnit, BannerPosition::BottomCenter);
  engine::Debug::Log("_bannerAdUnit ==========> Loading.......");
}

void MopubLoader::request() {
  if (!IsInterstitialADLoaded()) RequestInterstitial();
  if (!IsRewardADLoaded()) RequestReward();
}

void MopubLoader::ShowBannerAD(bool shouldShow) {
  // Only a repeated show is skipped; a hide is passed on each time.
  if (isBannerShowed && shouldShow) return;
  if (sdk) sdk->ShowBanner(_bannerAdUnit, shouldShow);
  isBannerShowed = shouldShow;
}

void MopubLoader::DistoryBannerAD() {
  if (isBannerShowed && sdk) sdk->DestroyBanner(_bannerAdUnit);
  // Cleared so that RequestBanner can create the banner again.
  isBannerShowed = false;
}

void MopubLoader::rewardTEST() {
  // An empty lambda still counts as a callback, which the assert on closing requires.
  ShowRewardAD([](ADState) {});
}

void MopubLoader::InterstitialTest() {
  ShowInterstitialAD([](ADState) {});
}

void MopubLoader::OnAdLoadedEvent(std::string_view adUnitId, float height) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", double(height));
  line_.assign("OnAdLoadedEvent: ").append(adUnitId).append(" height: ").append(number);
  engine::Debug::Log(line_);
  BannerLoaded(adUnitId, height);
  // A banner counts as showing once it has loaded, with no ShowBannerAD call; the offline provider
  // makes it visible at the same moment.
  isBannerShowed = true;
}

void MopubLoader::OnAdFailedEvent(std::string_view adUnitId, std::string_view error) {
  AdFailed(adUnitId, "load banner", error);
}

void MopubLoader::OnAdClickedEvent(std::string_view adUnitId) { LogEvent("OnAdClickedEvent", adUnitId); }

void MopubLoader::OnAdExpandedEvent(std::string_view adUnitId) { LogEvent("OnAdExpandedEvent", adUnitId); }

void MopubLoader::OnAdCollapsedEvent(std::string_view adUnitId) { LogEvent("OnAdCollapsedEvent", adUnitId); }

void MopubLoader::OnInterstitialLoadedEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialLoadedEvent", adUnitId);
  AdLoaded(adUnitId);
}

void MopubLoader::OnInterstitialFailedEvent(std::string_view adUnitId, std::string_view error) {
  AdFailed(adUnitId, "load interstitial", error);
}

void MopubLoader::OnInterstitialShownEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialShownEvent", adUnitId);
}

void MopubLoader::OnInterstitialClickedEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialClickedEvent", adUnitId);
  // Held until the dismissal, which hands it to the callback.
  InterstitialState.IsClicked = true;
}

void MopubLoader::OnInterstitialDismissedEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialDismissedEvent", adUnitId);
  AdDismissed(adUnitId);
  // Copied and cleared before the callback runs, so clicks from this ad cannot leak into the next
  // one, even if the callback shows another.
  ADState state = InterstitialState;
  InterstitialState = {};
  assert(interstitialCallBack && "an interstitial is only dismissed after ShowInterstitialAD");
  // The assert vanishes when NDEBUG is defined, so the test is repeated here to keep an empty
  // callback from being called.
  if (interstitialCallBack) interstitialCallBack(state);
}

void MopubLoader::OnInterstitialExpiredEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialExpiredEvent", adUnitId);
}

void MopubLoader::OnRewardedVideoLoadedEvent(std::string_view adUnitId) {
  LogEvent("OnRewardedVideoLoadedEvent", adUnitId);
  AdLoaded(adUnitId);
}

void MopubLoader::OnRewardedVideoFailedEvent(std::string_view adUnitId, std::string_view error) {
  AdFailed(adUnitId, "load rewarded video", error);
}

void MopubLoader::OnRewardedVideoExpiredEvent(std::string_view adUnitId) {
  LogEvent("OnRewardedVideoExpiredEvent", adUnitId);
}

void MopubLoader::OnRewardedVideoShownEvent(std::string_view adUnitId) {
  LogEvent("OnRewardedVideoShownEvent", adUnitId);
}

void MopubLoader::OnRewardedVideoClickedEvent(std::string_view adUnitId) {
  LogEvent("OnRewardedVideoClickedEvent", adUnitId);
  RewardState.IsClicked = true;
}

void MopubLoader::OnRewardedVideoFailedToPlayEvent(std::string_view adUnitId, std::string_view error) {
  AdFailed(adUnitId, "play rewarded video", error);
}

void MopubLoader::OnRewardedVideoReceivedRewardEvent(std::string_view adUnitId, std::string_view label, float amount) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", double(amount));
  line_.assign("OnRewardedVideoReceivedRewardEvent for ad unit id ")
      .append(adUnitId)
      .append(" currency:")
      .append(label)
      .append(" amount:")
      .append(number);
  engine::Debug::Log(line_);
  // The label and amount are only logged; the callback learns just that a reward was earned.
  RewardState.IsGetReward = true;
}

void MopubLoader::OnRewardedVideoClosedEvent(std::string_view adUnitId) {
  LogEvent("OnRewardedVideoClosedEvent", adUnitId);
  // The next video is requested before the callback runs, so its load is already under way when
  // the game reacts.
  AdDismissed(adUnitId);
  ADState state = RewardState;
  RewardState = {};
  assert(rewardCallBack && "a rewarded video is only closed after ShowRewardAD");
  if (rewardCallBack) rewardCallBack(state);
}

void MopubLoader::OnRewardedVideoLeavingApplicationEvent(std::string_view adUnitId) {
  LogEvent("OnRewardedVideoLeavingApplicationEvent", adUnitId);
}

void MopubLoader::BannerLoaded(std::string_view adUnitId, float) { AdLoaded(adUnitId); }

void MopubLoader::AdLoaded(std::string_view adUnit) {
  // The map's transparent comparison looks the view up without building a string. An id outside
  // the three settings is ignored.
  auto it = _adUnitToLoadedMapping.find(adUnit);
  if (it != _adUnitToLoadedMapping.end()) it->second = true;
}

void MopubLoader::AdDismissed(std::string_view adUnit) {
  auto it = _adUnitToLoadedMapping.find(adUnit);
  // Cleared before the requests below, which return early while the flag is still true.
  if (it != _adUnitToLoadedMapping.end()) it->second = false;
  if (adUnit == interstitialAdUnit) RequestInterstitial();
  if (adUnit == rewardedVideoAdUnit) RequestReward();
}

// Only logs. A failed load leaves the flag false, so the next poll retries it and no retry is
// needed here.
void MopubLoader::AdFailed(std::string_view adUnitId, std::string_view action, std::string_view error) {
  line_.assign("Failed to ").append(action).append(" ad unit ").append(adUnitId);
  if (!error.empty()) line_.append(": ").append(error);
  engine::Debug::LogError(line_);
}

bool MopubLoader::Loaded(std::string_view adUnit) const {
  auto it = _adUnitToLoadedMapping.find(adUnit);
  return it != _adUnitToLoadedMapping.end() && it->second;
}

}  // namespace game
