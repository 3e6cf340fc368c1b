#pragma once
// Destroys its object once `seconds` of game time have passed (frozen while time is paused).
#include "engine/core/component.h"

namespace demo {

class DelayedDestroy : public engine::Component {
 public:
  explicit DelayedDestroy(float seconds = 0) : seconds(seconds) {}
  float seconds;

  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace demo
