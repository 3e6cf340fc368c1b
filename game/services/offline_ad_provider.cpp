/*
 * Plays the part of an ad SDK without a network. Each ad unit moves from idle to loading, loaded,
 * showing and back to idle, and the requests and the overlay's callbacks put events in a queue.
 * Update takes out the events that are due and delivers them to the listeners, in a later frame
 * than the one that queued them. Load results also change the unit's state, just before the
 * listeners hear of them. Queued events and overlay callbacks point at the unit ids stored in the
 * state map, so entries must stay in place once made.
 */
#include "game/services/offline_ad_provider.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {
namespace {

constexpr const char* kNoFill = "no fill";
constexpr const char* kNotLoaded = "no ad loaded";

// Cycles through the three bodies by the number of ads shown: card 4 gives 4 % 3 = 1, the gasoline
// line. Assigning reuses the room reserved in Awake.
void DefaultCard(int n, HouseAdCard& card) {
  static const char* const kBodies[] = {"Nine coins in a row arm your guns.", "Gasoline leaves every chaser behind.",
                                        "A shield takes one hit for you."};
  card.title.assign("Siren Dash");
  card.body.assign(kBodies[n % 3]);
}

}  // namespace

// Room for everything in flight, made once.
void OfflineAdProvider::Awake() {
  queue_.reserve(32);
  due_.reserve(32);
  listeners_.reserve(4);
  card_.title.reserve(64);
  card_.body.reserve(256);
}

void OfflineAdProvider::InitialiseNetwork1(std::string_view) {}
void OfflineAdProvider::InitialiseNetwork2(std::string_view) {}
void OfflineAdProvider::InitialiseNetwork3(std::string_view) {}

void OfflineAdProvider::InitialiseSdk(const AdMediationConfig&) {
  initialised_ = true;
  engine::Debug::Log("offline ads: ready");
}

void OfflineAdProvider::LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  // Called only to create the unit's entry as idle; a unit already known keeps its state.
  for (const auto& unit : adUnits) StateOf(unit);
}
void OfflineAdProvider::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  for (const auto& unit : adUnits) StateOf(unit);
}
void OfflineAdProvider::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  for (const auto& unit : adUnits) StateOf(unit);
}

void OfflineAdProvider::RequestInterstitialAd(std::string_view adUnitId, std::string_view, std::string_view) {
  Load(adUnitId, Event::InterstitialLoaded, Event::InterstitialFailed);
}

void OfflineAdProvider::RequestRewardedVideo(std::string_view adUnitId, const RewardedVideoRequest&) {
  Load(adUnitId, Event::RewardedLoaded, Event::RewardedFailed);
}

void OfflineAdProvider::CreateBanner(std::string_view adUnitId, BannerPosition) {
  Unit& unit = StateOf(adUnitId);
  // Repeated calls while the banner is loading or loaded queue nothing. Unlike the other ads, a
  // banner does not draw against the fill rate, so it cannot fail to load.
  if (unit != Unit::Idle) return;
  unit = Unit::Loading;
  Queue(Event::BannerLoaded, adUnitId, config.loadDelaySeconds);
}

void OfflineAdProvider::ShowBanner(std::string_view adUnitId, bool shouldShow) {
  // Ignored until the banner has loaded, so a show asked for early has no effect; delivery of the
  // load makes it visible anyway.
  if (overlay && StateOf(adUnitId) == Unit::Loaded) overlay->SetBannerVisible(shouldShow);
}

void OfflineAdProvider::DestroyBanner(std::string_view adUnitId) {
  StateOf(adUnitId) = Unit::Idle;
  if (overlay) overlay->SetBannerVisible(false);
}

void OfflineAdProvider::ShowInterstitialAd(std::string_view adUnitId) { Show(adUnitId, AdOverlay::Kind::Interstitial); }

void OfflineAdProvider::ShowRewardedVideo(std::string_view adUnitId, std::string_view) {
  Show(adUnitId, AdOverlay::Kind::RewardedVideo);
}

void OfflineAdProvider::Subscribe(AdEventListener* listener) {
  // A listener is kept once however often it subscribes, so it gets each event once.
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void OfflineAdProvider::Unsubscribe(AdEventListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void OfflineAdProvider::Load(std::string_view adUnitId, Event loaded, Event failed) {
  // Counts every request, including those ignored below.
  ++requests_;
  Unit& unit = StateOf(adUnitId);
  if (unit != Unit::Idle) return;  // already loading, loaded or on screen
  unit = Unit::Loading;
  // Drawn only for an idle unit, so repeated polls do not advance the random sequence. The outcome
  // is settled now but reported after the load delay.
  bool fills = Fills();
  Queue(fills ? loaded : failed, adUnitId, config.loadDelaySeconds, fills ? "" : kNoFill);
}

void OfflineAdProvider::Show(std::string_view adUnitId, AdOverlay::Kind kind) {
  bool rewarded = kind == AdOverlay::Kind::RewardedVideo;
  Unit& unit = StateOf(adUnitId);
  // One ad at a time, and only a loaded one. The refusal leaves the unit's state alone; a rewarded
  // video reports it as an event, while an interstitial only logs it.
  if (unit != Unit::Loaded || !overlay || overlay->isOpen()) {
    if (rewarded)
      Queue(Event::RewardedFailedToPlay, adUnitId, 0, kNotLoaded);
    else
      engine::Debug::LogWarning("offline ads: an interstitial was shown before it loaded");
    return;
  }
  unit = Unit::Showing;
  // The overlay's callbacks run after this call returns, when the caller's view may be gone, so
  // they capture the stored id instead.
  const std::string* id = &KeyOf(adUnitId);
  overlay->rewardSeconds = config.rewardSeconds;
  if (cardSource)
    cardSource(cards_, card_);
  else
    DefaultCard(cards_, card_);
  overlay->Open(
      kind, card_, [this, rewarded, id] { Queue(rewarded ? Event::RewardedClicked : Event::InterstitialClicked, *id); },
      [this, rewarded, id](bool earned) {
        // Idle before the closing event goes out, because MopubLoader requests the next ad while
        // handling it, and a unit still showing would refuse.
        StateOf(*id) = Unit::Idle;
        // The reward must be queued ahead of the close: MopubLoader hands over its state and
        // clears it on the close, so a later reward would miss the callback.
        if (rewarded && earned) Queue(Event::RewardedReward, *id);
        Queue(rewarded ? Event::RewardedClosed : Event::InterstitialDismissed, *id);
      });
  ++cards_;
  Queue(rewarded ? Event::RewardedShown : Event::InterstitialShown, adUnitId);
}

void OfflineAdProvider::Queue(Event event, std::string_view adUnit, float delay, const char* error) {
  // Unscaled time lets ads load while the game is paused. With no delay, an event queued in frame
  // 100 waits for the first Update from frame 101 on. The error is kept as a bare pointer, so it
  // must outlive the event; the ones passed here are literals.
  queue_.push_back(
      {event, &KeyOf(adUnit), error, double(engine::Time::unscaledTime()) + double(delay), engine::Time::frameCount()});
}

// Takes what is due first, so a handler that acts again (a fresh request after a close) queues for
// a later frame instead of being answered inside this one.
void OfflineAdProvider::Update() {
  if (queue_.empty()) return;
  double now = engine::Time::unscaledTime();
  int frame = engine::Time::frameCount();
  due_.clear();
  // The time and frame are read once, so the copy and the removal pick the same events and none is
  // lost or delivered twice. Both keep the queue's order, which holds a reward ahead of its close.
  auto isDue = [&](const Pending& p) { return p.afterFrame < frame && p.due <= now; };
  std::copy_if(queue_.begin(), queue_.end(), std::back_inserter(due_), isDue);
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), isDue), queue_.end());
  // Handlers may add to queue_ while this loop runs, which is harmless because it walks due_.
  for (const Pending& pending : due_) Deliver(pending);
}

void OfflineAdProvider::Deliver(const Pending& p) {
  const std::string& unit = *p.adUnit;
  // State changes before the listeners run, so one that shows an ad from its loaded event finds it
  // loaded, and one that asks again after a failure finds the unit idle.
  if (p.event == Event::BannerLoaded || p.event == Event::InterstitialLoaded || p.event == Event::RewardedLoaded)
    StateOf(unit) = Unit::Loaded;
  if (p.event == Event::InterstitialFailed || p.event == Event::RewardedFailed) StateOf(unit) = Unit::Idle;
  if (p.event == Event::BannerLoaded && overlay) overlay->SetBannerVisible(true);
  // A listener that unsubscribes inside its handler ends the round.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    // Read by index because a handler may subscribe and move the array. A listener added that way
    // also gets this event.
    AdEventListener* l = listeners_[i];
    switch (p.event) {
      case Event::BannerLoaded:
        l->OnAdLoadedEvent(unit, config.bannerHeight);
        break;
      case Event::InterstitialLoaded:
        l->OnInterstitialLoadedEvent(unit);
        break;
      case Event::InterstitialFailed:
        l->OnInterstitialFailedEvent(unit, p.error);
        break;
      case Event::InterstitialShown:
        l->OnInterstitialShownEvent(unit);
        break;
      case Event::InterstitialClicked:
        l->OnInterstitialClickedEvent(unit);
        break;
      case Event::InterstitialDismissed:
        l->OnInterstitialDismissedEvent(unit);
        break;
      case Event::RewardedLoaded:
        l->OnRewardedVideoLoadedEvent(unit);
        break;
      case Event::RewardedFailed:
        l->OnRewardedVideoFailedEvent(unit, p.error);
        break;
      case Event::RewardedShown:
        l->OnRewardedVideoShownEvent(unit);
        break;
      case Event::RewardedClicked:
        l->OnRewardedVideoClickedEvent(unit);
        break;
      case Event::RewardedFailedToPlay:
        l->OnRewardedVideoFailedToPlayEvent(unit, p.error);
        break;
      case Event::RewardedReward:
        l->OnRewardedVideoReceivedRewardEvent(unit, "coins", 1);
        break;
      case Event::RewardedClosed:
        l->OnRewardedVideoClosedEvent(unit);
        break;
    }
  }
}

// A small xorshift of its own: a draw here must not move the game's shared random source.
bool OfflineAdProvider::Fills() {
  if (!seeded_) {
    // A xorshift started at zero yields zero for ever, so a zero seed becomes 1.
    rng_ = config.seed ? config.seed : 1;
    seeded_ = true;
  }
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Seed 1 gives 270369 on the first draw, so 369 / 10000 = 0.0369, which fills at any rate above
  // that. The draw runs from 0 to 0.9999: a rate of 0 never fills and a rate of 1 always does.
  return float(rng_ % 10000) / 10000.0f < config.fillRate;
}

const std::string& OfflineAdProvider::KeyOf(std::string_view adUnit) {
  // Makes the entry if needed, so the find below cannot miss. The result refers to the map's own
  // key, not to the caller's text.
  StateOf(adUnit);
  return units_.find(adUnit)->first;
}

OfflineAdProvider::Unit& OfflineAdProvider::StateOf(std::string_view adUnit) {
  auto it = units_.find(adUnit);
  // An unknown id starts as idle, so callers need no check of their own. A string is built only on
  // this first use.
  if (it == units_.end()) it = units_.emplace(std::string(adUnit), Unit::Idle).first;
  return it->second;
}

}  // namespace game
