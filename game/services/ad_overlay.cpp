#include "game/services/ad_overlay.h"

#include <algorithm>

#include "engine/core/time.h"

namespace game {

void AdOverlay::Open(Kind kind, HouseAdCard card, ClickHandler onClick, CloseHandler onClose) {
  open_ = true;
  kind_ = kind;
  card_ = std::move(card);
  remaining_ = kind == Kind::RewardedVideo ? std::max(rewardSeconds, 0.0f) : 0.0f;
  onClick_ = std::move(onClick);
  onClose_ = std::move(onClose);
}

void AdOverlay::Click() {
  if (open_ && onClick_) onClick_();
}

void AdOverlay::Close() {
  if (!open_) return;
  bool earned = rewardEarned();
  open_ = false;
  CloseHandler onClose = std::move(onClose_);
  onClose_ = nullptr;
  onClick_ = nullptr;
  if (onClose) onClose(earned);
}

void AdOverlay::Update() {
  if (open_ && remaining_ > 0) remaining_ = std::max(0.0f, remaining_ - engine::Time::unscaledDeltaTime());
}

}  // namespace game
