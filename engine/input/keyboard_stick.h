#pragma once
// The stick direction four keys (arrows, WASD) give: opposite keys cancel, diagonals have length 1.
#include "engine/core/math.h"

namespace engine {

class VirtualJoystick;

Vec2 StickFromKeys(bool up, bool down, bool left, bool right);

// What the keys (or a pad's stick) held this frame do to STICK: a non-zero DIRECTION deflects it,
// unless a finger holds it; letting go returns it to rest, once. DEFLECTING is the caller's
// memory of the last frame. Every source of keys (the window, the page, the bot) steers through it.
void SteerWithKeys(VirtualJoystick* stick, Vec2 direction, bool& deflecting);

}  // namespace engine
