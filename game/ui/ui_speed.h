#pragma once
// The tuning panel: four sliders, each with a text showing its value to one decimal. Nothing reads
// the sliders. Children looked up by name: PSpeedSlider, PTurnSlider, ESpeedSlider, ETurnSlider,
// PSpeenText, PTurnText, ESpeenText, ETurnText, CloseButton.
#include <string_view>

#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UISpeed : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UISpeed";

  engine::Slider* PSpeedSlider = nullptr;
  engine::Slider* PTurnSlider = nullptr;
  engine::Slider* ESpeedSlider = nullptr;
  engine::Slider* ETurnSlider = nullptr;
  engine::Text* PSpeenText = nullptr;
  engine::Text* PTurnText = nullptr;
  engine::Text* ESpeenText = nullptr;
  engine::Text* ETurnText = nullptr;
  engine::Button* CloseButton = nullptr;

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;
};

}  // namespace game
