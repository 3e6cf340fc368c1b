#include "game/services/mopub_loader.h"

#include <cassert>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace game {
namespace {

void LogEvent(std::string_view event, std::string_view adUnitId) {
  engine::Debug::Log(std::string(event) + ": " + std::string(adUnitId));
}

}  // namespace

MopubLoader::MopubLoader() { _instance = this; }

MopubLoader::~MopubLoader() {
  if (_instance == this) _instance = nullptr;
}

// The unit ids are settings, so the flags are made once the scene has set them.
void MopubLoader::Awake() {
  _adUnitToLoadedMapping.clear();
  for (const std::string* unit : {&bannerAdUnit, &interstitialAdUnit, &rewardedVideoAdUnit})
    _adUnitToLoadedMapping.emplace(*unit, false);
}

bool MopubLoader::IsInterstitialADLoaded() const {
  auto it = _adUnitToLoadedMapping.find(interstitialAdUnit);
  return it != _adUnitToLoadedMapping.end() && it->second;
}

void MopubLoader::ShowInterstitialAD(ADCallback handler) {
  interstitialCallBack = std::move(handler);
  ++interstitialShows_;
}

void MopubLoader::RequestInterstitial() {
  if (IsInterstitialADLoaded()) return;
  ++interstitialRequests_;
  engine::Debug::Log("_interstitialAdUnit ==========> Loading.......");
}

void MopubLoader::RequestBanner() {
  if (isBannerShowed) return;
  ++bannerRequests_;
  engine::Debug::Log("_bannerAdUnit ==========> Loading.......");
}

void MopubLoader::OnAdLoadedEvent(std::string_view adUnitId, float height) {
  std::ostringstream text;
  text << "OnAdLoadedEvent: " << adUnitId << " height: " << height;
  engine::Debug::Log(text.str());
  AdLoaded(adUnitId);
  isBannerShowed = true;
}

void MopubLoader::OnInterstitialLoadedEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialLoadedEvent", adUnitId);
  AdLoaded(adUnitId);
}

void MopubLoader::OnInterstitialClickedEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialClickedEvent", adUnitId);
  InterstitialState.IsClicked = true;
}

void MopubLoader::OnInterstitialDismissedEvent(std::string_view adUnitId) {
  LogEvent("OnInterstitialDismissedEvent", adUnitId);
  AdDismissed(adUnitId);
  ADState state = InterstitialState;
  InterstitialState = {};
  assert(interstitialCallBack && "an interstitial is only dismissed after ShowInterstitialAD");
  if (interstitialCallBack) interstitialCallBack(state);
}

void MopubLoader::AdLoaded(std::string_view adUnit) {
  if (bool* loaded = LoadedFlag(adUnit)) *loaded = true;
}

void MopubLoader::AdDismissed(std::string_view adUnit) {
  if (bool* loaded = LoadedFlag(adUnit)) *loaded = false;
  if (adUnit == interstitialAdUnit) RequestInterstitial();
}

bool* MopubLoader::LoadedFlag(std::string_view adUnit) {
  auto it = _adUnitToLoadedMapping.find(std::string(adUnit));
  return it == _adUnitToLoadedMapping.end() ? nullptr : &it->second;
}

}  // namespace game
