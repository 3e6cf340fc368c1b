/*
 * Keeps one held flag per key and computes the axis on each call: A with D gives 1 - 1 = 0, while
 * A with Left still gives -1.
 */
#include "engine/input/input_axes.h"

namespace engine {
namespace {

bool& Down(AxisKey key) {
  static bool keys[int(AxisKey::Count)] = {};
  return keys[int(key)];
}

}  // namespace

float Input::GetAxis(std::string_view name) {
  if (name != "Horizontal") return 0;
  const bool left = Down(AxisKey::A) || Down(AxisKey::Left);
  const bool right = Down(AxisKey::D) || Down(AxisKey::Right);
  return float(right) - float(left);
}

void Input::SetKey(AxisKey key, bool down) { Down(key) = down; }

void Input::ReleaseAllKeys() {
  for (int k = 0; k < int(AxisKey::Count); ++k) Down(AxisKey(k)) = false;
}

}  // namespace engine
