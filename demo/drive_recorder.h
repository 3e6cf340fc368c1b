#pragma once
// Keeps the session's report up to date from the town's run, whoever drives: the chosen car, the
// seconds since the countdown ended and how the run ended; a new run (a restart) replaces the last. When the run ends it logs one line
// with the time, the crash and how far the car turned in all, which a window check can read.
#include "engine/core/component.h"

namespace demo {

struct DriveReport;

class DriveRecorder : public engine::Component {
 public:
  DriveReport* report = nullptr;

  void Start() override;
  void Update() override;
  // Degrees the player's car has turned since the run started, every way counted.
  float turned() const { return turned_; }

 private:
  float lastYaw_ = 0;
  bool driving_ = false;
  bool over_ = false;
  float turned_ = 0;
};

}  // namespace demo
