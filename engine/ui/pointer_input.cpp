#include "engine/ui/pointer_input.h"

#include "engine/input/input_seam.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

constexpr int kNoPointer = -1;
int gesturePointer = kNoPointer;  // the finger the event system follows

}  // namespace

void SendPointer(PointerPhase phase, Vec2 screen, int pointer) {
  if (!InputSeam::PassPointer(uint8_t(phase), screen, pointer)) return;  // a replay drives
  EventSystem* events = EventSystem::current();
  if (!events) return;
  if (phase == PointerPhase::Down) {
    if (gesturePointer != kNoPointer && gesturePointer != pointer) return;
    gesturePointer = pointer;
    events->PointerDown(screen);
    return;
  }
  if (pointer != gesturePointer) return;
  if (phase == PointerPhase::Move) {
    events->PointerMove(screen);
  } else {
    gesturePointer = kNoPointer;
    events->PointerUp(screen);
  }
}

}  // namespace engine
