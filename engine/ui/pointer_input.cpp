#include "engine/ui/pointer_input.h"

#include "engine/ui/event_system.h"

namespace engine {

void SendPointer(PointerPhase phase, Vec2 screen) {
  EventSystem* events = EventSystem::current();
  if (!events) return;
  switch (phase) {
    case PointerPhase::Down:
      events->PointerDown(screen);
      break;
    case PointerPhase::Move:
      events->PointerMove(screen);
      break;
    case PointerPhase::Up:
      events->PointerUp(screen);
      break;
  }
}

}  // namespace engine
