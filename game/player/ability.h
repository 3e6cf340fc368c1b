#pragma once
// The base of every timed power on the player car. An ability is a component on the car object;
// its countdown is a GameTimer on the same object whose time-out calls AbilityTimeOut(). Grant or
// extend one with AddAbility<T>(car, seconds); a negative time means no time limit.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/core/game_timer.h"
#include "game/player/car_behavior.h"

namespace engine {
class Transform;
}

namespace game {

class Ability : public engine::Component {
 public:
  // Seconds granted when added; negative: until removed or cancelled.
  float duration = 0;
  // The driving component of the same object, taken on creation.
  CarBehavior* carBehavior = nullptr;
  // The running countdown (a GameTimer, seen as Timing); empty without a time limit, and dead once
  // it has fired.
  GameTimer::Handle timer;

  void Awake() override;
  // The first-frame step; kinds extend it.
  void Start() override {}

  // Starts the countdown (none when duration < 0).
  virtual void Initialize();
  virtual void AbilityTimeOut() {}
  // Ends the ability: stops its routines and countdown and destroys the component.
  virtual void RemoveAbility();
  // Ends the ability without any time-out effect.
  virtual void CancleAbility();

  // Lengthens a running countdown; nothing when there is none.
  void IncreaseAbilityDuration(float time);
  // Depth first below PARENT: direct children by name first, then each child's subtree in order.
  static engine::Transform* FindChild(engine::Transform* parent, std::string_view objname);

  // Adds a T to OBJ with duration TIME and starts it, or extends the one it already has.
  template <class T>
  static T* AddAbility(engine::SceneObject* obj, float time);

 private:
  // What removing and cancelling share: countdown, routines and the component go.
  void End();
  void RemoveTimer();
};

template <class T>
T* Ability::AddAbility(engine::SceneObject* obj, float time) {
  static_assert(std::is_base_of_v<Ability, T>);
  if (T* existing = obj->GetComponent<T>()) {
    existing->IncreaseAbilityDuration(time);
    return existing;
  }
  T* added = obj->AddComponent<T>();
  // On an inactive object Awake waits for activation; the kinds need the car at once.
  if (!added->carBehavior) added->carBehavior = obj->GetComponent<CarBehavior>();
  added->duration = time;
  added->Initialize();
  return added;
}

}  // namespace game
