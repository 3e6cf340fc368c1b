/*
 * Passes a pointer notice to the event system's method for its phase. The input seam is asked
 * first, so it sees the notice even when no event system is current and the notice is then
 * dropped.
 */
#include "engine/ui/pointer_input.h"

#include "engine/input/input_seam.h"
#include "engine/ui/event_system.h"

namespace engine {

void SendPointer(PointerPhase phase, Vec2 screen, int pointer) {
  if (!InputSeam::PassPointer(uint8_t(phase), screen, pointer)) return;  // a replay drives
  EventSystem* events = EventSystem::current();
  if (!events) return;
  switch (phase) {
    case PointerPhase::Down:
      events->PointerDown(screen, pointer);
      break;
    case PointerPhase::Move:
      events->PointerMove(screen, pointer);
      break;
    case PointerPhase::Up:
      events->PointerUp(screen, pointer);
      break;
  }
}

}  // namespace engine
