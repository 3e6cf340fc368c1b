/*
 * Works out a widget's screen rectangle, order, scales and clip for UI drawing. On false, RECT is
 * left untouched; when nothing clips the widget, clipMin and clipMax keep their earlier values, so
 * read them only if clipped is set.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool Graphic::ScreenPlacement(UiRect& rect) const {
  const SceneObject& o = *gameObject();
  const Canvas* canvas = CanvasOf(o);
  if (!canvas || canvas->worldSpace()) return false;
  const Vec2 screen = ScreenSize();
  const Rect r = WidgetScreenRect(o, screen);
  rect.min = {r.x, r.y};
  rect.max = {r.xMax(), r.yMax()};
  rect.order = canvas->sortingOrder;
  rect.scale = canvas->ScaleFactor(screen);
  rect.textScale = canvas->textScale;
  Rect clip;
  rect.clipped = ClipRectOf(o, screen, clip);
  if (rect.clipped) {
    rect.clipMin = {clip.x, clip.y};
    rect.clipMax = {clip.xMax(), clip.yMax()};
  }
  return true;
}

}  // namespace engine
