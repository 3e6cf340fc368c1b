/*
 * Climbs from the widget's parent to the root and intersects the screen rectangles of the masked
 * objects it meets. The widget's own mask is left out.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

bool ClipRectOf(const SceneObject& widget, Vec2 screen, Rect& clip) {
  bool clipped = false;
  for (const Transform* t = widget.transform()->parent(); t; t = t->parent()) {
    const SceneObject& above = *t->gameObject();
    if (!above.GetComponent<RectMask>()) continue;
    Rect r = WidgetScreenRect(above, screen);
    if (clipped) {
      float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
      float x1 = std::min(r.xMax(), clip.xMax()), y1 = std::min(r.yMax(), clip.yMax());
      // Masks over x 0..100 and 150..200 give x0 150 and x1 100: the width becomes 0, not -50.
      r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clip = r;
    clipped = true;
  }
  return clipped;
}

}  // namespace engine
