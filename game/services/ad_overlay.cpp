#include "game/services/ad_overlay.h"

#include <algorithm>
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
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
  if (cardButton) cardButton->onClick.AddListener([this] { Click(); });
  ShowPage(false);
  SetBannerVisible(bannerVisible_);
}

void AdOverlay::Open(Kind kind, HouseAdCard card, ClickHandler onClick, CloseHandler onClose) {
  open_ = true;
  kind_ = kind;
  card_ = std::move(card);
  remaining_ = kind == Kind::RewardedVideo ? std::max(rewardSeconds, 0.0f) : 0.0f;
  onClick_ = std::move(onClick);
  onClose_ = std::move(onClose);
  if (title) title->SetText(card_.title);
  if (body) body->SetText(card_.body);
  shownSecond_ = -1;
  ShowCountdown();
  ShowPage(true);
}

void AdOverlay::Click() {
  if (open_ && onClick_) onClick_();
}

void AdOverlay::Close() {
  if (!open_) return;
  bool earned = rewardEarned();
  open_ = false;
  ShowPage(false);
  CloseHandler onClose = std::move(onClose_);
  onClose_ = nullptr;
  onClick_ = nullptr;
  if (onClose) onClose(earned);
}

void AdOverlay::Update() {
  if (!open_ || remaining_ <= 0) return;
  remaining_ = std::max(0.0f, remaining_ - engine::Time::unscaledDeltaTime());
  ShowCountdown();
}

void AdOverlay::SetBannerVisible(bool visible) {
  bannerVisible_ = visible;
  if (banner) banner->SetActive(visible);
}

// In front of every panel made since, and hit first.
void AdOverlay::ShowPage(bool shown) {
  if (!page) return;
  page->SetActive(shown);
  if (shown) page->transform()->SetAsLastSibling();
}

void AdOverlay::ShowCountdown() {
  if (!countdown) return;
  int second = int(std::ceil(remaining_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (kind_ == Kind::Interstitial) {
    countdown->SetText(engine::Localization::Text("AdLabel"));
  } else if (second > 0) {
    std::string line(engine::Localization::Text("AdWatch"));
    line.append("  ").append(std::to_string(second));
    countdown->SetText(line);
  } else {
    countdown->SetText(engine::Localization::Text("AdRewardEarned"));
  }
}

}  // namespace game
