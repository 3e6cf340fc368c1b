#pragma once
// The full-screen ad the offline provider shows above everything: one of our own house-ad cards
// (a tip, a shop skin, the next goal). An interstitial can be closed at once; a rewarded video
// counts down (unscaled time, so a paused game still counts) and earns its reward only when the
// countdown completes. A tap on the card is a click. The banner is a strip at the bottom.
//
// Headless it is the same component: a test or the bot watches `remaining()` and calls Close().
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"

namespace game {

struct HouseAdCard {
  std::string title;
  std::string body;
};

class AdOverlay : public engine::Component {
 public:
  enum class Kind { Interstitial, RewardedVideo };
  // Told when the player taps the card, and when the ad closes (with whether the reward was earned).
  using ClickHandler = engine::InlineFunction<void()>;
  using CloseHandler = engine::InlineFunction<void(bool rewardEarned)>;

  float rewardSeconds = 5;

  void Open(Kind kind, HouseAdCard card, ClickHandler onClick, CloseHandler onClose);
  void Click();
  // Closes the ad; a rewarded video closed before its countdown ends earns nothing.
  void Close();

  bool isOpen() const { return open_; }
  Kind kind() const { return kind_; }
  const HouseAdCard& card() const { return card_; }
  // Seconds left before a rewarded video pays; 0 once it has (and for an interstitial).
  float remaining() const { return remaining_; }
  bool rewardEarned() const { return open_ && kind_ == Kind::RewardedVideo && remaining_ <= 0; }

  void SetBannerVisible(bool visible) { bannerVisible_ = visible; }
  bool bannerVisible() const { return bannerVisible_; }

  void Update() override;

 private:
  bool open_ = false;
  bool bannerVisible_ = false;
  Kind kind_ = Kind::Interstitial;
  float remaining_ = 0;
  HouseAdCard card_;
  ClickHandler onClick_;
  CloseHandler onClose_;
};

}  // namespace game
