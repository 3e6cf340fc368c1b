/*
 * Switches the menu between Play alone and the car choice, both through ShowChoice, and leaves for
 * the town once a car is picked.
 */
#include "demo/main_menu_script.h"

#include "demo/player_pref_handler.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace demo {

void MainMenuScript::ShowChoice(bool shown) {
  for (engine::Button* b : {car1Button, car2Button, mainMenuButton})
    if (b) b->gameObject()->SetActive(shown);
  if (playButton) playButton->gameObject()->SetActive(!shown);
}

void MainMenuScript::playButtonPressed() {
  ShowChoice(true);
  engine::Debug::Log("drive: choose a car");
}

void MainMenuScript::backButtonPressed() { ShowChoice(false); }

void MainMenuScript::car1ButtonPressed() {
  // Saved before the load, because the town reads the choice in GameMasterLoop::Start.
  PlayerPrefHandler::setSelectedCar(1);
  engine::SceneManager::LoadScene(kGameScene);
}

void MainMenuScript::car2ButtonPressed() {
  PlayerPrefHandler::setSelectedCar(2);
  engine::SceneManager::LoadScene(kGameScene);
}

}  // namespace demo
