#include "demo/control_button_script.h"

#include "demo/game_master_loop.h"
#include "demo/simple_car_controller.h"
#include "engine/core/scene_object.h"

namespace demo {

SimpleCarController* ControlButtonScript::Car() const {
  engine::SceneObject* player = scene()->FindWithTag(GameMasterLoop::kPlayerTag);
  return player ? player->GetComponent<SimpleCarController>() : nullptr;
}

void ControlButtonScript::OnPointerDown() {
  SimpleCarController* car = Car();
  if (!car) return;
  if (action == myAction::left)
    car->turnLeft();
  else
    car->turnRight();
}

void ControlButtonScript::OnPointerUp() {
  if (SimpleCarController* car = Car()) car->stopTuning();
}

}  // namespace demo
