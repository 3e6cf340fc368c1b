#pragma once
// A built-in driver for --bot and for tests: it plays as a person would. Between runs it presses
// what a player presses (start, continue after a pass, restart after a crash); in play it steers
// the virtual stick towards the nearest coin or useful pickup and away from enemies that close in,
// circling off to the side because the car out-turns its chasers.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class BotDriver : public engine::Component {
 public:
  float dangerRadius = 5.f;  // world units: enemies nearer than this are dodged
  float thinkAfter = 2.f;    // seconds a "person" takes to press the next button (the revive offer comes at 1.5 s)

  void Update() override;

  // The stick direction the bot would choose now (length 1), for tests.
  engine::Vec2 ChooseDirection() const;
  int runsStarted() const { return runsStarted_; }

 private:
  void PressButtons();
  void StartTutorialSpawners(class GameManager& gm);
  int tutorialStarted_ = -1;
  float idle_ = 0;
  int runsStarted_ = 0;
};

}  // namespace game
