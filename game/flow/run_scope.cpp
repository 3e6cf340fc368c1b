/*
 * Starts and cancels a run's routines by switching the component's object on and off, and refuses
 * new ones between runs.
 */
#include "game/flow/run_scope.h"

#include "engine/core/scene_object.h"

namespace game {

void RunScope::Begin() {
  End();
  gameObject()->SetActive(true);
  ++id_;
  live_ = true;
}

void RunScope::End() {
  // Cleared before the switch-off, so nothing that runs during it can start another routine
  // through Run.
  live_ = false;
  gameObject()->SetActive(false);  // ends every routine started here
}

engine::RoutineHandle RunScope::Run(engine::Routine routine, std::string_view name) {
  if (!live_) return {};
  return StartCoroutine(std::move(routine), name);
}

}  // namespace game
