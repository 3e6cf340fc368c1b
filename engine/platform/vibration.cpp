/*
 * Counts vibrations and passes each to an optional hook, both kept in one function-local static.
 */
#include "engine/platform/vibration.h"

#include <utility>

namespace engine {
namespace {

struct VibrationState {
  int count = 0;
  std::function<void()> backend;
};

VibrationState& State() {
  static VibrationState state;
  return state;
}

}  // namespace

void Vibration::Vibrate() {
  VibrationState& s = State();
  ++s.count;
  // The count rises with or without a hook, and Reset leaves the hook in place.
  if (s.backend) s.backend();
}

int Vibration::count() { return State().count; }
void Vibration::Reset() { State().count = 0; }
void Vibration::SetBackend(std::function<void()> backend) { State().backend = std::move(backend); }

}  // namespace engine
