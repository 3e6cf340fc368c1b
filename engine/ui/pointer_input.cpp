#include "engine/ui/pointer_input.h"

#include "engine/core/engine.h"
#include "engine/input/pointer_router.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

constexpr int kNoPointer = -1;
int gesturePointer = kNoPointer;  // the finger the event system follows

void SendToRouter(PointerPhase phase, Vec2 screen, int pointer) {
  Scene* scene = Engine::Instance().activeScene();
  if (!scene) return;
  VirtualJoystick* stick = scene->FindObjectOfType<VirtualJoystick>();
  PointerRouter& router = PointerRouter::Instance();
  if (phase == PointerPhase::Down) router.Down(pointer, screen, stick);
  if (phase == PointerPhase::Move) router.Drag(pointer, screen, stick);
  if (phase == PointerPhase::Up) router.Up(pointer, screen, stick);
}

}  // namespace

void SendPointer(PointerPhase phase, Vec2 screen, int pointer) {
  EventSystem* events = EventSystem::current();
  if (!events) return SendToRouter(phase, screen, pointer);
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
