#pragma once
// On a steering button: pressing steers the player's car that way, lifting the finger stops
// steering, sliding off the button changes nothing (the car keeps turning until the finger lifts).
// A button hidden while held (the run pauses, the car crashes) stops the steering it started: the
// finger's release may never reach it, and the car must not turn on its own after a resume.
#include "demo/my_action.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace demo {

class SimpleCarController;

class ControlButtonScript : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
 public:
  ControlButtonScript() = default;
  explicit ControlButtonScript(myAction a) : action(a) {}
  myAction action = myAction::left;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnDisable() override;

 private:
  SimpleCarController* Car() const;
  bool held_ = false;
};

}  // namespace demo
