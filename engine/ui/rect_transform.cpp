/*
 * Works out a widget's rectangle by recursion: the layout climbs from the object to the nearest
 * Canvas, then each level on the way back places itself in the frame its parent returned. A frame
 * without a value means that no canvas was found, which the public calls turn into a zero
 * rectangle. Rectangles stay in canvas or world units until a last step converts them to pixels.
 * During a read pass, frames are kept on the RectTransforms.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"

namespace engine {
namespace {

// A laid-out rectangle and the scale its children's offsets are multiplied by.
struct Frame {
  Rect rect;
  Vec2 scale{1};
  // Set in every frame that is returned, so the code below uses it without a null check.
  const Canvas* canvas = nullptr;
};

std::optional<Frame> CanvasFrame(const SceneObject& o, const Canvas& canvas, Vec2 screen) {
  if (!canvas.worldSpace()) return Frame{{0, 0, canvas.Size(screen).x, canvas.Size(screen).y}, Vec2(1), &canvas};
  // World space: the RectTransform's size in world units about the pivot, at the object's place.
  const RectTransform* rt = o.GetComponent<RectTransform>();
  Vec2 size = rt ? rt->sizeDelta : Vec2(0);
  Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  Vec3 scale = o.transform()->lossyScale();
  Vec3 at = o.transform()->position();
  // A 4 by 2 size at scale 0.5 becomes 2 by 1; with a central pivot at (10, 5) its lower-left
  // corner is (9, 4.5).
  Vec2 scaled = size * Vec2(scale.x, scale.y);
  return Frame{
      {at.x - scaled.x * pivot.x, at.y - scaled.y * pivot.y, scaled.x, scaled.y}, Vec2(scale.x, scale.y), &canvas};
}

std::optional<Frame> Layout(const SceneObject& o, Vec2 screen);

std::optional<Frame> LayoutNow(const SceneObject& o, const RectTransform* own, Vec2 screen) {
  if (const Canvas* canvas = o.GetComponent<Canvas>()) return CanvasFrame(o, *canvas, screen);
  const Transform* parent = o.transform()->parent();
  if (!parent) return std::nullopt;
  std::optional<Frame> outer = Layout(*parent->gameObject(), screen);
  if (!outer) return std::nullopt;

  // An object without a RectTransform fills its parent.
  struct Placement {
    Vec2 anchorMin{0}, anchorMax{1}, pivot{0.5f}, anchoredPosition{0}, sizeDelta{0};
  } place;
  if (own) place = {own->anchorMin, own->anchorMax, own->pivot, own->anchoredPosition, own->sizeDelta};
  const Placement* rt = &place;
  Rect in = outer->rect;
  // The insets are screen pixels, so they apply only on a screen-space canvas. The cut comes
  // before the anchors are resolved, which makes them fractions of the reduced rectangle.
  if (!outer->canvas->worldSpace() && o.GetComponent<SafeArea>())
    in = InsideSafeArea(in, screen, outer->canvas->ScaleFactor(screen));
  Vec2 inAt{in.x, in.y}, inSize{in.width, in.height};
  Vec2 anchorLow = inAt + rt->anchorMin * inSize;
  Vec2 anchorHigh = inAt + rt->anchorMax * inSize;
  // In a parent 400 wide at x 0, anchors 0.25 and 0.75 span 200; a sizeDelta of 20 at scale 1
  // makes the width 220.
  Vec2 size = anchorHigh - anchorLow + rt->sizeDelta * outer->scale;
  Vec3 local = o.transform()->localPosition();
  Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition * outer->scale +
                 Vec2(local.x, local.y) * outer->scale;
  Vec3 grown = o.transform()->localScale();
  // The pivot's place is already fixed, so scaling here grows the rectangle about it. With the
  // pivot at 200, a width of 220 starts at 90; at local scale 2 it is 440 wide and starts at -20.
  size *= Vec2(grown.x, grown.y);
  Vec2 low = pivotAt - size * rt->pivot;
  return Frame{{low.x, low.y, size.x, size.y}, outer->scale * Vec2(grown.x, grown.y), outer->canvas};
}

// During a read pass each widget is laid out once: its children and the masks above them find
// it kept.
std::optional<Frame> Layout(const SceneObject& o, Vec2 screen) {
  const RectTransform* own = o.GetComponent<RectTransform>();
  // Pass 0 turns keeping off: an object without a RectTransform or a scene is laid out afresh on
  // each call.
  const uint64_t pass = own && o.scene() ? o.scene()->readPass() : 0;
  if (!pass) return LayoutNow(o, own, screen);
  RectTransform::Kept& kept = own->kept;
  // The screen size is part of the key, as one pass may ask about several sizes. A failed layout
  // is kept too, with placed false.
  if (kept.pass != pass || kept.screen != screen) {
    const std::optional<Frame> frame = LayoutNow(o, own, screen);
    kept = {pass, screen, frame.has_value(), frame ? frame->rect : Rect{}, frame ? frame->scale : Vec2(1),
            frame ? frame->canvas : nullptr};
  }
  if (!kept.placed) return std::nullopt;
  return Frame{kept.rect, kept.scale, kept.canvas};
}

Rect ToScreen(const Frame& frame, Vec2 screen) {
  const Rect& r = frame.rect;
  if (!frame.canvas->worldSpace()) {
    float s = frame.canvas->ScaleFactor(screen);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
  }
  const Camera* camera = Camera::main();
  if (!camera) return {};
  Vec3 a = camera->WorldToScreenPoint(Vec3(r.x, r.y, 0));
  Vec3 b = camera->WorldToScreenPoint(Vec3(r.xMax(), r.yMax(), 0));
  // The projected corners may come out in either order, so they are sorted to keep the width and
  // height from going negative.
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace

void RectTransform::SetOffsetMin(Vec2 value) {
  Vec2 shift = value - offsetMin();
  // Moves the lower-left corner and leaves the upper-right where it was. With size 100, pivot 0.5
  // and position 0, changing the offset from -50 to -30 gives size 80 and position 10, and
  // offsetMax stays 50.
  sizeDelta -= shift;
  anchoredPosition += shift * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
  Vec2 shift = value - offsetMax();
  sizeDelta += shift;
  anchoredPosition += shift * pivot;
}

void RectTransform::Stretch() {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  sizeDelta = Vec2(0);
  anchoredPosition = Vec2(0);
}

Rect RectTransform::canvasRect() const {
  std::optional<Frame> frame = Layout(*gameObject(), ScreenSize());
  return frame ? frame->rect : Rect{};
}

Rect RectTransform::ScreenRect() const { return ScreenRect(ScreenSize()); }

Rect RectTransform::ScreenRect(Vec2 screen) const { return WidgetScreenRect(*gameObject(), screen); }

Rect WidgetScreenRect(const SceneObject& widget, Vec2 screen) {
  std::optional<Frame> frame = Layout(widget, screen);
  return frame ? ToScreen(*frame, screen) : Rect{};
}

Canvas* CanvasOf(const SceneObject& widget) {
  for (const Transform* t = widget.transform(); t; t = t->parent())
    if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

}  // namespace engine
