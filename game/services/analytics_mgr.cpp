/*
 * Turns a game event into a short name and reports it to the back-ends, both as a stored Report
 * and as a write to the back-end's sink when one is set. A public method such as AchievedLevel
 * calls one method per back-end; those go through Send, which joins prefix and level in name_, and
 * end in Record. The start steps of Awake and SocialStart go to Record directly. name_ and the
 * report slots are shared by all these calls without a lock, so calls must not overlap across
 * threads.
 */
#include "game/services/analytics_mgr.h"

#include <algorithm>

#include "engine/platform/platform_events.h"

namespace game {

AnalyticsMgr::AnalyticsMgr() {
  // Names are rebuilt in room made here, so a report made in play allocates nothing.
  reports_.resize(kSinkSize);
  for (Report& r : reports_) r.name.reserve(40);
  name_.reserve(64);
}

void AnalyticsMgr::Awake() {
  SocialStart();
  if (attributionEnabled) {
    Record(Backend::Attribution, "step", attributionDevKey.empty() ? "set_developer_key:empty" : "set_developer_key");
    name_.assign("set_app_id:").append(packageId);
    Record(Backend::Attribution, "step", name_);
    Record(Backend::Attribution, "step", "start");
  }
}

// Initialising the social back-end ends in an app activation; once it is up, activation alone.
void AnalyticsMgr::SocialStart() {
  if (!socialInitialised_) {
    Record(Backend::Social, "step", "initialise");
    socialInitialised_ = true;
  }
  Record(Backend::Social, "step", "activate_app");
}

void AnalyticsMgr::OnEnable() {
  // The listener is filed under this, the key OnDisable removes it by. It holds a bare pointer, so
  // it has to be gone before the object is.
  engine::PlatformEvents::AddListener(this, [this](engine::PlatformEvent event) {
    if (event == engine::PlatformEvent::FocusLost) OnApplicationPause(true);
    if (event == engine::PlatformEvent::FocusGained) OnApplicationPause(false);
  });
}

void AnalyticsMgr::OnDisable() { engine::PlatformEvents::RemoveListener(this); }

void AnalyticsMgr::OnApplicationPause(bool paused) {
  if (!paused) SocialStart();
}

void AnalyticsMgr::AchievedLevel(std::string_view level) {
  Facebook_LogAchievedLevelEvent(level);
  Appsflyer_LogAchievedLevelEvent(level);
  Firebase_LogAchievedLevelEvent(level);
}

void AnalyticsMgr::DeathCount(std::string_view level) {
  Facebook_LogDeathCountEvent(level);
  Appsflyer_LogDeathCountEvent(level);
  Firebase_LogDeathCountEvent(level);
}

void AnalyticsMgr::RewardAd() {
  Facebook_LogRewardAdEvent();
  Appsflyer_LogRewardAdEvent();
  Firebase_LogRewardAdEvent();
}

void AnalyticsMgr::InterstitialAd() {
  Facebook_LogInterstitialAdEvent();
  Appsflyer_LogInterstitialAdEvent();
  Firebase_LogInterstitialAdEven();
}

void AnalyticsMgr::ShareEvent() {
  Facebook_LogShareEvent();
  Appsflyer_LogShareEvent();
}

// Each of these methods fixes one back-end and one prefix, so calling one alone reaches that
// back-end only. The level text is appended as it comes, without a check.
void AnalyticsMgr::Facebook_LogAchievedLevelEvent(std::string_view l) { Send(Backend::Social, achievedLevel, l); }
void AnalyticsMgr::Facebook_LogDeathCountEvent(std::string_view l) { Send(Backend::Social, deathCount, l); }
void AnalyticsMgr::Facebook_LogRewardAdEvent() { Send(Backend::Social, rewardAd); }
void AnalyticsMgr::Facebook_LogInterstitialAdEvent() { Send(Backend::Social, interstitialAd); }
void AnalyticsMgr::Facebook_LogShareEvent() { Send(Backend::Social, share); }
void AnalyticsMgr::Appsflyer_LogAchievedLevelEvent(std::string_view l) { Send(Backend::Attribution, achievedLevel, l); }
void AnalyticsMgr::Appsflyer_LogDeathCountEvent(std::string_view l) { Send(Backend::Attribution, deathCount, l); }
void AnalyticsMgr::Appsflyer_LogRewardAdEvent() { Send(Backend::Attribution, rewardAd); }
void AnalyticsMgr::Appsflyer_LogInterstitialAdEvent() { Send(Backend::Attribution, interstitialAd); }
void AnalyticsMgr::Appsflyer_LogShareEvent() { Send(Backend::Attribution, share); }
void AnalyticsMgr::Firebase_LogAchievedLevelEvent(std::string_view l) { Send(Backend::Analytics, achievedLevel, l); }
void AnalyticsMgr::Firebase_LogDeathCountEvent(std::string_view l) { Send(Backend::Analytics, deathCount, l); }
void AnalyticsMgr::Firebase_LogRewardAdEvent() { Send(Backend::Analytics, rewardAd); }
void AnalyticsMgr::Firebase_LogInterstitialAdEven() { Send(Backend::Analytics, interstitialAd); }
void AnalyticsMgr::Firebase_LogShareEvent() {}

void AnalyticsMgr::Send(Backend backend, std::string_view prefix, std::string_view suffix) {
  // Read at every event, while Awake reads the flag once: turning it on later lets events through
  // without the start steps.
  if (backend == Backend::Attribution && !attributionEnabled) return;
  // "pass_" and "12" become "pass_12"; with no suffix the prefix is the whole name. Neither
  // argument may point into name_, which is overwritten here.
  name_.assign(prefix);
  name_.append(suffix);
  Record(backend, "event", name_);
}

void AnalyticsMgr::Record(Backend backend, std::string_view kind, std::string_view name) {
  if (reportCount_ == kSinkSize) {
    // With all 256 slots used, the oldest report moves from slot 0 to slot 255 and the rest shift
    // down by one. The count drops to 255, so the new report overwrites that oldest one. A span
    // taken earlier from reports() sees its contents shift.
    std::rotate(reports_.begin(), reports_.begin() + 1, reports_.end());  // moves keep each name's room
    --reportCount_;
  }
  Report& report = reports_[size_t(reportCount_++)];
  report.backend = backend;
  report.name.assign(name);
  report.step = kind == "step";
  AnalyticsSink* sink = backend == Backend::Social        ? socialSink.get()
                        : backend == Backend::Attribution ? attributionSink.get()
                                                          : analyticsSink.get();
  // The name may be a view of name_, which the next event rewrites, so a sink has to use or copy
  // it before Write returns.
  if (sink) sink->Write(kind, name);
}

}  // namespace game
