#pragma once
// The demo's run: shows the chosen car, starts play when the countdown ends, runs the clock,
// pauses, resumes, restarts, goes back to the menu and shows the game-over menu after a crash.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace demo {

class SimpleCarController;

class GameMasterLoop : public engine::Component {
 public:
  static constexpr const char* kTag = "gamemasterloop";
  static constexpr const char* kPlayerTag = "Player";
  static constexpr int kMainMenuScene = 0;

  engine::SceneObject* car1 = nullptr;
  engine::SceneObject* car2 = nullptr;
  bool gameStarted = false;
  float startTime = 0;
  bool beginTimer = false;
  engine::Text* guiTimeText = nullptr;
  bool gameOver = false;
  engine::Button* pauseButton = nullptr;
  engine::Button* turnRightButton = nullptr;
  engine::Button* turnLeftButton = nullptr;
  engine::SceneObject* pauseMenu = nullptr;
  engine::SceneObject* resumeButton = nullptr;
  SimpleCarController* carController = nullptr;

  void startGame();
  void startTimer();
  void stopTimer();
  void pause();
  void resume();
  void restart();
  void mainMenu();
  void gameOverMenuShow();
  void showSelectedPlayerCar();

  // "MM:SS:HH" for t seconds: whole minutes, seconds and hundredths, each truncated.
  static void FormatClock(float t, char (&out)[16]);

  void Start() override;
  void Update() override;

 private:
  void ShowPlayControls(bool shown);
};

}  // namespace demo
