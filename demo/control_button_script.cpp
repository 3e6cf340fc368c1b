/*
 * Turns presses into steering calls on the car, which is looked up by tag for each event; held_
 * ties a press to its release or to the button's disabling.
 */
#include "demo/control_button_script.h"

#include "demo/game_master_loop.h"
#include "demo/simple_car_controller.h"
#include "engine/core/scene_object.h"

namespace demo {

SimpleCarController* ControlButtonScript::Car() const {
  engine::SceneObject* player = scene()->FindWithTag(GameMasterLoop::kPlayerTag);
  return player ? player->GetComponent<SimpleCarController>() : nullptr;
}

void ControlButtonScript::OnPointerDown(const engine::PointerEventData&) {
  SimpleCarController* car = Car();
  if (!car) return;
  held_ = true;
  if (action == myAction::left)
    car->turnLeft();
  else
    car->turnRight();
}

void ControlButtonScript::OnPointerUp(const engine::PointerEventData&) {
  held_ = false;
  if (SimpleCarController* car = Car()) car->stopTuning();
}

void ControlButtonScript::OnDisable() {
  // A button that is not held must leave the steering alone: another one may be turning the car.
  if (!held_) return;
  held_ = false;
  if (SimpleCarController* car = Car()) car->stopTuning();
}

}  // namespace demo
