#pragma once
// The full-screen ad the offline provider shows above everything: one of our own house-ad cards
// (a tip, a shop skin, the next goal). An interstitial can be closed at once; a rewarded video
// counts down (unscaled time, so a paused game still counts) and earns its reward only when the
// countdown completes. A tap on the card is a click. The banner is a strip that takes no presses,
// shown only where it hides nothing: while `bannerRoom` (when set) says there is room for it.
//
// It is a real panel, headless too: the scene gives it its widgets (all optional), and a test or
// the bot watches `remaining()` and taps the close button or the card as a player would.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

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

  // The widgets, set by the scene: the full-screen page (shown while an ad is up), the card's
  // texts, the countdown line, the close button, the card as a button, and the banner strip.
  engine::SceneObject* page = nullptr;
  engine::Text* title = nullptr;
  engine::Text* body = nullptr;
  engine::Text* countdown = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Button* cardButton = nullptr;
  engine::SceneObject* banner = nullptr;
  // Whether the screen has room for the banner now; unset: always.
  bool (*bannerRoom)() = nullptr;

  // CARD's texts are copied into room the overlay keeps.
  void Open(Kind kind, const HouseAdCard& card, ClickHandler onClick, CloseHandler onClose);
  void Click();
  // Closes the ad; a rewarded video closed before its countdown ends earns nothing.
  void Close();

  bool isOpen() const { return open_; }
  Kind kind() const { return kind_; }
  const HouseAdCard& card() const { return card_; }
  // Seconds left before a rewarded video pays; 0 once it has (and for an interstitial).
  float remaining() const { return remaining_; }
  bool rewardEarned() const { return open_ && kind_ == Kind::RewardedVideo && remaining_ <= 0; }

  void SetBannerVisible(bool visible);
  bool bannerVisible() const { return bannerVisible_; }

  void Awake() override;
  void Update() override;

 private:
  void ShowPage(bool shown);
  void PlaceBanner();
  void ShowCountdown();

  bool open_ = false;
  bool bannerVisible_ = false;
  Kind kind_ = Kind::Interstitial;
  float remaining_ = 0;
  int shownSecond_ = -1;  // the countdown's text is rewritten only when its number changes
  std::string line_;
  HouseAdCard card_;
  ClickHandler onClick_;
  CloseHandler onClose_;
};

}  // namespace game
