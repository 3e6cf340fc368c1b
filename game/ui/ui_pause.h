#pragma once
// The pause panel, shown over a frozen run: continue (time and music back) or exit to the start
// screen (the run ends without a revive offer). Children looked up by name: ContinueButton,
// ExitButton, Continue, LogoImage.
#include <string_view>

#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIPause : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UIPause";

  engine::Button* ContinueButton = nullptr;
  engine::Button* ExitButton = nullptr;
  engine::Text* Continue = nullptr;
  engine::Image* LogoImage = nullptr;

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;
  void onclickContinue();
  void onClickExit();
};

}  // namespace game
