#pragma once
// The demo's built-in driver for --bot and the tests. In the menu it presses play and picks a car
// (by the shared random source); in town it waits out the countdown, then drives from crossing to
// crossing, choosing at each the street that leads away from the police and past no parked car,
// holding the steering buttons as a player would. It presses through the screen, as the window's
// pointer does: at the middle of the widget's laid-out rectangle, so what covers a button or
// moves it is met as a player meets it. After a crash it ends the session.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace demo {

class GameMasterLoop;

class DriveBot : public engine::Component {
 public:
  float thinkAfter = 0.5f;      // seconds before each menu press
  float quitAfterCrash = 1.5f;  // seconds the game-over menu is seen before the session ends
  float steerDeadZone = 6;      // degrees of heading error that are left alone
  bool verbose = false;         // a progress line a second in the log
  // Ends the session after the crash; empty ends the headless run.
  std::function<void()> endSession;

  void Update() override;

 private:
  void InMenu();
  void InTown(GameMasterLoop& loop);
  void ChooseNextCrossing(engine::Vec3 heading);
  float Score(int i, int j) const;
  void Steer(int direction);  // -1 left, 0 none, 1 right

  float idle_ = 0;
  int chosenCar_ = 0;
  int targetI_ = -1, targetJ_ = -1;  // the crossing driven to, by street line indices
  int fromI_ = -1, fromJ_ = -1;
  int steering_ = 0;
  engine::Vec2 pressedAt_{0};
  bool crashed_ = false;
  float logClock_ = 0;
};

}  // namespace demo
