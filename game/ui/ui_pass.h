#pragma once
// The level-passed panel: slides in from above, pays the level's reward (10 coins a level, at most
// 100) and freezes the game once it has arrived; its button starts the next level. Children looked
// up by name: BackButton, BackText, RewardNum.
#include <string_view>

#include "game/ui/ui_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UIPass : public UIBase {
 public:
  static constexpr std::string_view kPanelKey = "UIPass";

  engine::Button* BackButton = nullptr;
  engine::Button* BackText = nullptr;
  engine::Text* RewardNum = nullptr;

  void Initialize() override;
  void Show(const EventParams& args) override;
  void Close() override;
  void onClickContinue();
};

// Slides PANEL in from one canvas height above its place over 0.5 s of game time.
void SlideIn(UIBase& panel);
// Ends the player car's run without a crash, if the car is still out (CarHealth::DestoryCar(false)).
void EndPlayerCar(UIBase& panel);

}  // namespace game
