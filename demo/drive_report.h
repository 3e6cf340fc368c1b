#pragma once
// What a headless session of the demo ends with: printed by the app as one JSON line.
#include <string>

namespace demo {

struct DriveReport {
  int car = 0;                   // 1 or 2; 0 before a car was chosen
  float secondsSurvived = 0;     // of the last run, from the end of the countdown
  std::string ended = "no run";  // "crashed into parked_car", "crashed into police_car", "frame limit"
  bool runOver = false;

  std::string ToJson() const;
};

}  // namespace demo
