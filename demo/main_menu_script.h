#pragma once
// The main menu: play opens the car choice (two cars and back); choosing a car saves it and
// starts the game scene.
#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace demo {

class MainMenuScript : public engine::Component {
 public:
  static constexpr int kGameScene = 1;

  engine::Button* car1Button = nullptr;
  engine::Button* car2Button = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* mainMenuButton = nullptr;

  void playButtonPressed();
  void backButtonPressed();
  void car1ButtonPressed();
  void car2ButtonPressed();

 private:
  void ShowChoice(bool shown);
};

}  // namespace demo
