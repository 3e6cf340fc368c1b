/*
 * Turns a horizontal drag into a shift of the content. The scroll position is not stored: it is
 * read from the two rectangles as a fraction of the travel, the width by which the content exceeds
 * the view, and the setter turns a fraction back into anchoredPosition.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollRect::view() const { return viewport ? viewport : GetComponent<RectTransform>(); }

float ScrollRect::horizontalNormalizedPosition() const {
  if (!content || !view()) return 0;
  Rect c = content->canvasRect(), v = view()->canvasRect();
  float travel = c.width - v.width;
  return travel <= 0 ? 0 : (v.x - c.x) / travel;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  if (!content || !view()) return;
  Rect c = content->canvasRect(), v = view()->canvasRect();
  float travel = c.width - v.width;
  if (travel <= 0) return;
  // With the view at x 0 and a travel of 600, 0.5 puts the content's left edge at -300.
  float wantedX = v.x - std::clamp(value, 0.f, 1.f) * travel;
  // anchoredPosition is in the parent's units: measure how far one unit moves the rectangle.
  content->anchoredPosition.x += 1;
  // Comes out 0 when the layout is kept from a read pass; the content then stays put.
  float perUnit = content->canvasRect().x - c.x;
  content->anchoredPosition.x -= 1;
  if (perUnit != 0) content->anchoredPosition.x += (wantedX - c.x) / perUnit;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!horizontal || !content || !view()) return;
  Canvas* canvas = CanvasOf(*gameObject());
  float scale = canvas ? canvas->ScaleFactor(ScreenSize()) : 1;
  Rect c = content->canvasRect(), v = view()->canvasRect();
  float travel = c.width - v.width;
  if (travel <= 0) return;
  // 60 pixels at scale 2 are 30 units; over a travel of 600 the position drops by 0.05.
  float moved = data.delta.x / scale;  // canvas units; dragging right shows what lies left
  SetHorizontalNormalizedPosition(horizontalNormalizedPosition() - moved / travel);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

}  // namespace engine
