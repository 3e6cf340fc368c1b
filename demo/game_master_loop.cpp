/*
 * Holds the state of a run that the cars, police and recorder read: gameStarted, gameOver and
 * startTime. Start picks the car, startGame opens play and starts the clock, and Update redraws
 * the clock until a crash sets gameOver from outside. Pausing works through the global time scale,
 * so each way out of the pause menu sets it back to 1.
 */
#include "demo/game_master_loop.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "demo/player_pref_handler.h"
#include "demo/simple_car_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace demo {

namespace {

void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void GameMasterLoop::Start() {
  // The chosen car has to be shown before the search, since both cars are built inactive.
  showSelectedPlayerCar();
  if (engine::SceneObject* player = scene()->FindWithTag(kPlayerTag))
    carController = player->GetComponent<SimpleCarController>();
}

void GameMasterLoop::Update() {
  // After a crash the text is no longer updated, so the clock keeps showing the final time.
  if (!beginTimer || gameOver || !guiTimeText) return;
  char text[16];
  FormatClock(engine::Time::time() - startTime, text);
  guiTimeText->SetText(text);
}

// For 75.5 seconds this gives 1 minute, 15 seconds and 7550 % 100 = 50 hundredths: "01:15:50".
void GameMasterLoop::FormatClock(float t, char (&out)[16]) {
  const long minutes = long(t / 60);
  const long seconds = long(std::fmod(t, 60.f));
  const long hundredths = long(t * 100) % 100;
  std::snprintf(out, sizeof out, "%02ld:%02ld:%02ld", minutes, seconds, hundredths);
}

void GameMasterLoop::startGame() {
  Show(guiTimeText, true);
  gameStarted = true;
  startTimer();
  engine::Debug::Log("drive: the run starts");
  ShowPlayControls(true);
}

void GameMasterLoop::startTimer() {
  // A repeated call keeps the first startTime, from which the recorder also measures.
  if (beginTimer) return;
  beginTimer = true;
  startTime = engine::Time::time();
}

void GameMasterLoop::stopTimer() { beginTimer = false; }

void GameMasterLoop::ShowPlayControls(bool shown) {
  Show(pauseButton, shown);
  Show(turnRightButton, shown);
  Show(turnLeftButton, shown);
}

void GameMasterLoop::pause() {
  Show(pauseMenu, true);
  // gameOverMenuShow hides this button on the same menu, so it is shown explicitly here.
  Show(resumeButton, true);
  ShowPlayControls(false);
  engine::Time::SetTimeScale(0);
}

void GameMasterLoop::resume() {
  ShowPlayControls(true);
  Show(pauseMenu, false);
  engine::Time::SetTimeScale(1);
}

void GameMasterLoop::restart() {
  // The pause menu leaves the scale at 0, and the new run needs time to move.
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(engine::Engine::Instance().activeSceneIndex());
}

void GameMasterLoop::mainMenu() {
  engine::Debug::Log("drive: back to the main menu");
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(kMainMenuScene);
}

void GameMasterLoop::gameOverMenuShow() {
  engine::Time::SetTimeScale(1);
  Show(pauseMenu, true);
  // A crashed run cannot be continued, so the shared menu appears without Resume.
  Show(resumeButton, false);
  ShowPlayControls(false);
}

// A saved choice that names no car (the file was edited) would leave a run with no car to drive
// and nothing to end it; it drives car 1 instead.
void GameMasterLoop::showSelectedPlayerCar() {
  int selected = PlayerPrefHandler::getSelectedCar();
  if (selected != 1 && selected != 2) {
    engine::Debug::LogWarning("selectedcar " + std::to_string(selected) + " names no car; car 1 drives");
    selected = 1;
  }
  Show(car2, selected == 2);
  Show(car1, selected == 1);
}

}  // namespace demo
