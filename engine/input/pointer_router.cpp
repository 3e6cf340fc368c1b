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

void PointerRouter::Down(Vec2 screen, VirtualJoystick* stick) {
  if (owner_ != Owner::None) Up(screen, stick);  // a lost release: end the old gesture first
  if (hitTest_ && hitTest_(screen)) {
    owner_ = Owner::Ui;
    if (ui_) ui_(PointerPhase::Down, screen);
    return;
  }
  if (!stick || !stick->isActiveAndEnabled()) return;
  owner_ = Owner::Stick;
  stick->position = screen;
  stick->Press(screen);
}

void PointerRouter::Drag(Vec2 screen, VirtualJoystick* stick) {
  switch (owner_) {
    case Owner::Ui:
      if (ui_) ui_(PointerPhase::Drag, screen);
      break;
    case Owner::Stick:
      if (stick) stick->Drag(screen);
      break;
    case Owner::None:
      break;
  }
}

void PointerRouter::Up(Vec2 screen, VirtualJoystick* stick) {
  const Owner was = owner_;
  owner_ = Owner::None;
  if (was == Owner::Ui && ui_) ui_(PointerPhase::Up, screen);
  if (was == Owner::Stick && stick) stick->Release();
}

}  // namespace engine
