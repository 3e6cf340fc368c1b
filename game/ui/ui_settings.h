#pragma once
// The settings page behind the start screen's toggles: music and effects volumes, the stick's
// size, dead zone, floating or fixed and on which hand's side, reduced motion, larger texts and
// the relaxed chase. Each change is saved at once and applies at once.
//
// Children looked up by name: MusicSlider, MusicValue, EffectsSlider, EffectsValue,
// StickSizeButton, StickSizeText, DeadZoneSlider, DeadZoneValue, FixedStick, LeftHanded,
// ReducedMotion, LargeText, RelaxedChase, CloseButton.
#include <string_view>

#include "game/core/save_settings.h"
#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class UISettings : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UISettings";
  // The term of each stick size, smallest first.
  static constexpr std::string_view kStickSizeTerms[SaveSettings::kStickSteps] = {"StickSmall", "StickMedium",
                                                                                  "StickLarge"};

  engine::Slider* MusicSlider = nullptr;
  engine::Text* MusicValue = nullptr;
  engine::Slider* EffectsSlider = nullptr;
  engine::Text* EffectsValue = nullptr;
  engine::Button* StickSizeButton = nullptr;
  engine::Text* StickSizeText = nullptr;
  engine::Slider* DeadZoneSlider = nullptr;
  engine::Text* DeadZoneValue = nullptr;
  engine::Toggle* FixedStick = nullptr;
  engine::Toggle* LeftHanded = nullptr;
  engine::Toggle* ReducedMotion = nullptr;
  engine::Toggle* LargeText = nullptr;
  engine::Toggle* RelaxedChase = nullptr;
  engine::Button* CloseButton = nullptr;

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;

  const SaveSettings& settings() const { return settings_; }

 private:
  // Shows SETTINGS_ on every control without saving anything.
  void Refresh();
  // Saves and applies a change the player made.
  void Change(void (*edit)(SaveSettings&, float), float value);
  void ShowTexts();

  SaveSettings settings_;
  bool refreshing_ = false;
};

}  // namespace game
