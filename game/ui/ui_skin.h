#pragma once
// The skin hint panel, shown instead of the level-passed panel once TipLevel is passed: its close
// button opens the start screen with the guided shop visit. Child looked up by name: CloseButton.
#include <string_view>

#include "game/ui/ui_base.h"

namespace engine {
class Button;
}

namespace game {

class UISkin : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UISkin";

  engine::Button* CloseButton = nullptr;

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;
};

}  // namespace game
