/*
 * Drives one full-screen house ad and the banner strip. Opening an ad copies its texts, arms the
 * two handlers and the countdown and brings the page up; the per-frame update runs the countdown
 * down and, ad or not, checks the banner again; closing hides the page and reports whether the
 * reward was earned. Widgets that were not set are skipped.
 */
#include "game/services/ad_overlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

void AdOverlay::Awake() {
  card_.title.reserve(64);
  card_.body.reserve(256);
  line_.reserve(128);
  // The widgets show those texts: their room is made here too.
  if (title) title->text.reserve(card_.title.capacity());
  if (body) body->text.reserve(card_.body.capacity());
  if (countdown) countdown->text.reserve(line_.capacity());
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
  if (cardButton) cardButton->onClick.AddListener([this] { Click(); });
  ShowPage(false);
  SetBannerVisible(bannerVisible_);
}

void AdOverlay::Open(Kind kind, const HouseAdCard& card, ClickHandler onClick, CloseHandler onClose) {
  open_ = true;
  kind_ = kind;
  card_.title.assign(card.title);
  card_.body.assign(card.body);
  remaining_ = kind == Kind::RewardedVideo ? std::max(rewardSeconds, 0.0f) : 0.0f;
  onClick_ = std::move(onClick);
  onClose_ = std::move(onClose);
  if (title) title->SetText(card_.title);
  if (body) body->SetText(card_.body);
  // No countdown second is negative, so the first ShowCountdown of an ad rewrites the line even if
  // the last ad ended on the same number.
  shownSecond_ = -1;
  ShowCountdown();
  ShowPage(true);
}

void AdOverlay::Click() {
  if (open_ && onClick_) onClick_();
}

void AdOverlay::Close() {
  if (!open_) return;
  // Read before open_ is cleared, since rewardEarned() is false for a closed ad.
  bool earned = rewardEarned();
  open_ = false;
  ShowPage(false);
  // The handler is moved out and the members cleared before the call, so a handler that opens the
  // next ad does not have its new handlers wiped.
  CloseHandler onClose = std::move(onClose_);
  onClose_ = nullptr;
  onClick_ = nullptr;
  if (onClose) onClose(earned);
}

void AdOverlay::Update() {
  PlaceBanner();
  if (!open_ || remaining_ <= 0) return;
  remaining_ = std::max(0.0f, remaining_ - engine::Time::unscaledDeltaTime());
  ShowCountdown();
}

void AdOverlay::SetBannerVisible(bool visible) {
  bannerVisible_ = visible;
  PlaceBanner();
}

void AdOverlay::PlaceBanner() {
  if (!banner) return;
  bool shown = bannerVisible_ && (!bannerRoom || bannerRoom());
  if (banner->activeSelf() != shown) banner->SetActive(shown);
}

// In front of every panel made since, and hit first.
void AdOverlay::ShowPage(bool shown) {
  if (!page) return;
  page->SetActive(shown);
  if (shown) page->transform()->SetAsLastSibling();
}

void AdOverlay::ShowCountdown() {
  if (!countdown) return;
  // Rounded up, so 4.2 shows 5 and 0.3 shows 1; a rewarded video reaches 0 only when its reward is
  // earned.
  int second = int(std::ceil(remaining_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (kind_ == Kind::Interstitial) {
    countdown->SetText(engine::Localization::Text("AdLabel"));
  } else if (second > 0) {
    char number[12];
    line_.assign(engine::Localization::Text("AdWatch")).append("  ");
    line_.append(number, std::to_chars(number, number + sizeof number, second).ptr);
    countdown->SetText(line_);
  } else {
    countdown->SetText(engine::Localization::Text("AdRewardEarned"));
  }
}

}  // namespace game
