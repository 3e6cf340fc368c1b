#include "game/services/analytics_mgr.h"

namespace game {

AnalyticsMgr::AnalyticsMgr() {
  _instance = this;
  reports_.reserve(kSinkSize);
}

AnalyticsMgr::~AnalyticsMgr() {
  if (_instance == this) _instance = nullptr;
}

void AnalyticsMgr::AchievedLevel(std::string_view level) { SendToAll(achievedLevel, level); }

void AnalyticsMgr::DeathCount(std::string_view level) { SendToAll(deathCount, level); }

void AnalyticsMgr::InterstitialAd() { SendToAll(interstitialAd); }

void AnalyticsMgr::SendToAll(std::string_view prefix, std::string_view suffix) {
  name_.assign(prefix);
  name_.append(suffix);
  Send(Backend::Social, name_);
  Send(Backend::Attribution, name_);
  Send(Backend::Analytics, name_);
}

void AnalyticsMgr::Send(Backend backend, std::string_view name) {
  if (reports_.size() == size_t(kSinkSize)) reports_.erase(reports_.begin());
  reports_.push_back({backend, std::string(name)});
}

}  // namespace game
