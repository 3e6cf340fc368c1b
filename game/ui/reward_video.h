#pragma once
// The revive panel's view of the ad loader's rewarded video and of its analytics report. Until the
// loader offers rewarded videos, none is ever loaded, showing one does nothing, and a click in one
// is reported only where the analytics manager knows the event.
#include <utility>

#include "game/services/analytics_mgr.h"
#include "game/services/mopub_loader.h"

namespace game {

template <class Loader = MopubLoader>
bool RewardVideoLoaded(Loader* ads) {
  if constexpr (requires { ads->IsRewardADLoaded(); })
    return ads && ads->IsRewardADLoaded();
  else
    return false;
}

template <class Loader = MopubLoader>
void ShowRewardVideo(Loader* ads, typename Loader::ADCallback onClosed) {
  if constexpr (requires { ads->ShowRewardAD(std::move(onClosed)); })
    if (ads) ads->ShowRewardAD(std::move(onClosed));
}

template <class Analytics = AnalyticsMgr>
void ReportRewardVideoClick(Analytics* analytics) {
  if constexpr (requires { analytics->RewardAd(); })
    if (analytics) analytics->RewardAd();
}

}  // namespace game
