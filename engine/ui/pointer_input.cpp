#include "engine/ui/pointer_input.h"

#include "engine/ui/event_system.h"

namespace engine {

void SendPointer(PointerPhase phase, Vec2 screen, int pointer) {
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
