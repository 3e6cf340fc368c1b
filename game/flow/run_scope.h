#pragma once
// One run's own clock-work. Every delayed action, routine and timer a run starts runs on this
// component, so the run's end, however it comes (the pause panel's exit, the home button, the
// revive panel's close, a restart, the scene going), cancels them all at once: switching its
// object off ends every routine on it. A run is known by its number, a new one at every Begin.
//
// The game controller makes it on a child object "Run" of its own and begins a run at every
// StartGame; a revive goes on in the same run.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class RunScope : public engine::Component {
 public:
  // The current run's number; 0 before the first.
  uint32_t id() const { return id_; }
  // A run has begun and not ended.
  bool live() const { return live_; }

  // Ends the current run, if any, and begins the next one.
  void Begin();
  // Cancels everything the current run started.
  void End();
  // Starts ROUTINE as the current run's, under NAME; outside a run nothing belongs to one and
  // the routine is not started (an empty handle).
  engine::RoutineHandle Run(engine::Routine routine, std::string_view name);

 private:
  uint32_t id_ = 0;
  bool live_ = false;
};

}  // namespace game
