#pragma once
// On a steering button: pressing steers the player's car that way, lifting the finger stops
// steering, sliding off the button changes nothing (the car keeps turning until the finger lifts).
#include "demo/demo_button.h"
#include "demo/my_action.h"
#include "engine/core/component.h"

namespace demo {

class ControlButtonScript : public engine::Component, public PointerHandler {
 public:
  ControlButtonScript() = default;
  explicit ControlButtonScript(myAction a) : action(a) {}
  myAction action = myAction::left;

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnPointerExit() override {}

 private:
  class SimpleCarController* Car() const;
};

}  // namespace demo
