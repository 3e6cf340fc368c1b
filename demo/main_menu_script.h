#pragma once
// The main menu: play opens the car choice (two cars and back); choosing a car saves it and
// starts the game scene.
#include "engine/core/component.h"

namespace demo {

class DemoButton;

class MainMenuScript : public engine::Component {
 public:
  static constexpr int kGameScene = 1;

  DemoButton* car1Button = nullptr;
  DemoButton* car2Button = nullptr;
  DemoButton* playButton = nullptr;
  DemoButton* mainMenuButton = nullptr;

  void playButtonPressed();
  void backButtonPressed();
  void car1ButtonPressed();
  void car2ButtonPressed();

 private:
  void ShowChoice(bool shown);
};

}  // namespace demo
