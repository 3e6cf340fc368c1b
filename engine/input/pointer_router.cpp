/*
 * Gives each gesture one owner at its press and holds to it until the release, wherever the
 * pointer moves in between. The UI and the stick each have one slot for a pointer id; later moves
 * and releases are sent by looking the id up in those slots, and an id in neither is ignored.
 */
#include "engine/input/pointer_router.h"

#include "engine/input/virtual_joystick.h"

namespace engine {

PointerRouter& PointerRouter::Instance() {
  static PointerRouter router;
  return router;
}

void PointerRouter::SetUi(HitTest hitTest, UiHandler handler) {
  hitTest_ = std::move(hitTest);
  ui_ = std::move(handler);
}

PointerRouter::Owner PointerRouter::owner(int pointer) const {
  // Pointer ids must not be kNoPointer (-1), which would match an empty slot.
  if (pointer == uiPointer_) return Owner::Ui;
  if (pointer == stickPointer_) return Owner::Stick;
  return Owner::None;
}

void PointerRouter::Down(int pointer, Vec2 screen, VirtualJoystick* stick) {
  if (owner(pointer) != Owner::None) Up(pointer, screen, stick);  // a lost release: end the old gesture first
  if (hitTest_ && hitTest_(screen)) {
    if (uiPointer_ != kNoPointer) return;  // another finger is on a widget
    uiPointer_ = pointer;
    if (ui_) ui_(PointerPhase::Down, screen);
    return;
  }
  if (stickPointer_ != kNoPointer || !stick || !stick->isActiveAndEnabled()) return;
  stickPointer_ = pointer;
  stick->position = screen;
  stick->Press(screen);
}

void PointerRouter::Drag(int pointer, Vec2 screen, VirtualJoystick* stick) {
  switch (owner(pointer)) {
    case Owner::Ui:
      if (ui_) ui_(PointerPhase::Move, screen);
      break;
    case Owner::Stick:
      if (stick) stick->Drag(screen);
      break;
    case Owner::None:
      break;
  }
}

void PointerRouter::Up(int pointer, Vec2 screen, VirtualJoystick* stick) {
  const Owner was = owner(pointer);
  if (was == Owner::Ui) {
    // The slot is emptied before the handler runs, so a press made from inside the handler finds
    // it free.
    uiPointer_ = kNoPointer;
    if (ui_) ui_(PointerPhase::Up, screen);
  }
  if (was == Owner::Stick) {
    stickPointer_ = kNoPointer;
    if (stick) stick->Release();
  }
}

}  // namespace engine
