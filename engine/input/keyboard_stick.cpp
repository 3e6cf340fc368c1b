#include "engine/input/keyboard_stick.h"

namespace engine {

Vec2 StickFromKeys(bool up, bool down, bool left, bool right) {
  return Normalized(Vec2(float(right) - float(left), float(up) - float(down)));
}

}  // namespace engine
