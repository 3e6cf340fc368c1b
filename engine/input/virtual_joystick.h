#pragma once
// The on-screen stick. Pointer input (screen pixels) or a direction from the keyboard / gamepad moves
// it; listeners hear the stick's direction (length <= 1) every time it moves.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/math.h"

namespace engine {

class VirtualJoystick : public Component {
 public:
  VirtualJoystick();

  bool visible = true;
  // A floating stick: hidden until touched, it appears under the finger (a press re-centres it
  // there) or when a key deflects it, and hides again when let go.
  bool dynamic = false;
  Vec2 position{0};   // centre, screen pixels
  float radius = 80;  // pixels of travel for full deflection; > 0
  // A finger's deflection below this share of the travel steers nothing; beyond it the rest of
  // the travel gives the whole range. Keys and pads are not affected.
  float deadZone = 0;

  // Listeners are bound per owner; adding twice binds twice (called twice). Remove unbinds the LAST
  // binding of that owner. Either may be called from inside a move event: a listener added then is
  // first called on the next event, one removed then is not called again.
  void AddMoveListener(const void* owner, InlineFunction<void(Vec2)> onMove);
  void RemoveMoveListener(const void* owner);
  int listenerCount() const;

  // Pointer input. Press holds the stick without moving it (a fixed stick does not re-centre on the
  // press point; a dynamic one does); each Drag moves it to (screen - position) / radius, clamped to length 1, and
  // fires the move event; Release lets go and returns it to zero without an event.
  void Press(Vec2 screen);
  void Drag(Vec2 screen);
  void Release();

  // Keyboard / gamepad / tests: longer directions are clamped to length 1; a non-zero one fires the
  // move event; zero returns the stick to rest.
  void SetDirection(Vec2 direction);

  Vec2 direction() const { return direction_; }
  // Pressed by a pointer, or deflected through SetDirection.
  bool held() const { return pointerHeld_ || keyHeld_; }
  bool pointerHeld() const { return pointerHeld_; }

  void OnDisable() override;

 private:
  struct Listener {
    const void* owner;
    InlineFunction<void(Vec2)> onMove;
    bool removed = false;
  };
  void Move(Vec2 direction);
  Vec2 OutsideDeadZone(Vec2 deflection) const;
  void Compact();

  std::vector<Listener> listeners_;
  std::vector<Listener> added_;  // bound during a move event; joins after it
  Vec2 direction_{0};
  int dispatching_ = 0;
  int removedCount_ = 0;
  bool pointerHeld_ = false;
  bool keyHeld_ = false;
};

}  // namespace engine
