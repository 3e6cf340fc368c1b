#pragma once
// Named input axes from the keyboard. "Horizontal": A or Left gives −1, D or Right gives +1, both
// or neither 0 (raw: no smoothing). The window backend reports key changes; headless, no key is down.
#include <string_view>

namespace engine {

enum class AxisKey { A, D, Left, Right, Count };

class Input {
 public:
  static float GetAxis(std::string_view name);  // 0 for an unknown axis
  static void SetKey(AxisKey key, bool down);
  static void ReleaseAllKeys();
};

}  // namespace engine
