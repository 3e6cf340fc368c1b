#pragma once
// The stick direction four keys (arrows, WASD) give: opposite keys cancel, diagonals have length 1.
#include "engine/core/math.h"

namespace engine {

Vec2 StickFromKeys(bool up, bool down, bool left, bool right);

}  // namespace engine
