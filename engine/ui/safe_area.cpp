/*
 * Divides the pixel insets by the scale to get canvas units, then intersects: a left inset of 90
 * at scale 3 puts the edge at 30 or further right. No overlap gives zero size.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Rect InsideSafeArea(const Rect& rect, Vec2 screen, float scale) {
  const ScreenInsets in = Screen::safeInsets();
  const float s = scale > 0 ? scale : 1;
  const float x0 = std::max(rect.x, in.left / s), y0 = std::max(rect.y, in.bottom / s);
  const float x1 = std::min(rect.xMax(), (screen.x - in.right) / s);
  const float y1 = std::min(rect.yMax(), (screen.y - in.top) / s);
  return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

}  // namespace engine
