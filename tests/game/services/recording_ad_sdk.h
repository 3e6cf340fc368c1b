#pragma once
// An ad SDK double that writes down every call the loader makes, in order.
#include <string>
#include <vector>

#include "game/services/ad_mediation.h"

namespace game {

class RecordingAdSdk : public AdMediation {
 public:
  std::vector<std::string> calls;
  AdEventListener* listener = nullptr;

  void InitialiseNetwork1(std::string_view key) override { Add("network1 " + std::string(key)); }
  void InitialiseNetwork2(std::string_view id) override { Add("network2 " + std::string(id)); }
  void InitialiseNetwork3(std::string_view id) override { Add("network3 " + std::string(id)); }
  void InitialiseSdk(const AdMediationConfig& c) override {
    std::string line = "sdk " + c.adUnitId + " bidders " + std::to_string(c.advancedBidders.size());
    for (const auto& s : c.mediationSettings) line += " " + s.network + ":" + s.key + "=" + s.value;
    for (const auto& n : c.networksToInit) line += " " + n;
    Add(line);
  }
  void LoadBannerPluginsForAdUnits(const std::vector<std::string>& u) override { Add("banner plugins " + Join(u)); }
  void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& u) override {
    Add("interstitial plugins " + Join(u));
  }
  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& u) override {
    Add("video plugins " + Join(u));
  }
  void RequestInterstitialAd(std::string_view unit, std::string_view k, std::string_view u) override {
    Add("request interstitial " + std::string(unit) + " [" + std::string(k) + "][" + std::string(u) + "]");
  }
  void RequestRewardedVideo(std::string_view unit, const RewardedVideoRequest& r) override {
    Add("request video " + std::string(unit) + " " + std::to_string(int(r.latitude)) + " " +
        std::to_string(int(r.longitude)) + " [" + r.customerId + "]");
  }
  void CreateBanner(std::string_view unit, BannerPosition) override { Add("create banner " + std::string(unit)); }
  void ShowBanner(std::string_view unit, bool show) override {
    Add("show banner " + std::string(unit) + (show ? " on" : " off"));
  }
  void DestroyBanner(std::string_view unit) override { Add("destroy banner " + std::string(unit)); }
  void ShowInterstitialAd(std::string_view unit) override { Add("show interstitial " + std::string(unit)); }
  void ShowRewardedVideo(std::string_view unit, std::string_view data) override {
    Add("show video " + std::string(unit) + " [" + std::string(data) + "]");
  }
  void Subscribe(AdEventListener* l) override {
    listener = l;
    Add("subscribe");
  }
  void Unsubscribe(AdEventListener*) override {
    listener = nullptr;
    Add("unsubscribe");
  }

  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
  static std::string Join(const std::vector<std::string>& units) {
    std::string out;
    for (const auto& u : units) out += (out.empty() ? "" : ",") + u;
    return out;
  }
};

}  // namespace game
