/*
 * Each frame this copies the state of the GameMasterLoop on the same object into the shared
 * report. Start stores the chosen car; the rest waits until play has begun and the loop knows its
 * car controller. The first frame that sees game over writes the final values, logs once and sets
 * over_, so later frames return at once.
 */
#include "demo/drive_recorder.h"

#include <cmath>
#include <cstdio>

#include "demo/drive_report.h"
#include "demo/game_master_loop.h"
#include "demo/player_pref_handler.h"
#include "demo/simple_car_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace demo {

void DriveRecorder::Start() {
  if (report) report->car = PlayerPrefHandler::getSelectedCar();
}

void DriveRecorder::Update() {
  auto* loop = GetComponent<GameMasterLoop>();
  if (!report || !loop || !loop->gameStarted || !loop->carController || over_) return;
  if (!driving_) report->runOver = false;  // a new run (a restart) replaces the last one
  report->secondsSurvived = engine::Time::time() - loop->startTime;
  const float yaw = loop->carController->transform()->eulerAngles().y;
  // The first frame has no earlier yaw, so it only stores one. Going from 350 to 10 degrees adds
  // 20, not 340.
  if (driving_) turned_ += std::abs(engine::DeltaAngle(lastYaw_, yaw));
  lastYaw_ = yaw;
  driving_ = true;
  if (!loop->gameOver) {
    report->ended = "frame limit";
    return;
  }
  over_ = true;
  report->runOver = true;
  report->ended = "crashed into " + loop->carController->crashedInto();
  char line[160];
  std::snprintf(line, sizeof line, "drive: the run is over after %.2f s, %s; the car turned %.0f degrees in all",
                double(report->secondsSurvived), report->ended.c_str(), double(turned_));
  engine::Debug::Log(line);
}

}  // namespace demo
