/*
 * Turns four key states into a direction and hands it to the stick, once the input seam lets it
 * pass.
 */
#include "engine/input/keyboard_stick.h"

#include "engine/input/input_seam.h"
#include "engine/input/virtual_joystick.h"

namespace engine {

Vec2 StickFromKeys(bool up, bool down, bool left, bool right) {
  return Normalized(Vec2(float(right) - float(left), float(up) - float(down)));
}

void SteerWithKeys(VirtualJoystick* stick, Vec2 direction, bool& deflecting) {
  if (!stick) return;
  if (!InputSeam::PassKeys(stick, direction, deflecting)) return;  // a replay drives
  // Leaves deflecting as it was, so keys released during the hold still centre the stick
  // afterwards.
  if (stick->pointerHeld()) return;
  if (direction != Vec2(0) || deflecting) stick->SetDirection(direction);
  deflecting = direction != Vec2(0);
}

}  // namespace engine
