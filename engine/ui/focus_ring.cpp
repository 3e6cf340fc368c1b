/*
 * Draws the focus frame as three nested frames of four solid bars each: dark, bright, dark. The
 * place is worked out from the target's screen rectangle on each call, so the ring follows a
 * widget that moves. An inactive target, or one outside a screen-space canvas, gets no ring.
 */
#include "engine/ui/focus_ring.h"

#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A frame of WIDTH pixels just outside MIN..MAX, as four bars.
void Frame(SpriteBatch& batch, int order, Vec2 min, Vec2 max, float width, Color color) {
  // The top and bottom bars include the corners and the side bars fit between them, so no pixel is
  // covered twice, which would show in a translucent colour.
  const Vec2 bars[4][2] = {{{min.x - width, max.y}, {max.x + width, max.y + width}},
                           {{min.x - width, min.y - width}, {max.x + width, min.y}},
                           {{min.x - width, min.y}, {min.x, max.y}},
                           {{max.x, min.y}, {max.x + width, max.y}}};
  for (const auto& bar : bars) {
    const Vec2 corners[4] = {bar[0], {bar[1].x, bar[0].y}, bar[1], {bar[0].x, bar[1].y}};
    batch.AddQuad(0, order, corners, {}, color, TextureSlot::Solid);
  }
}

}  // namespace

void FocusRing::Draw(DrawContext& frame) {
  if (!target || !target->gameObject()->activeInHierarchy()) return;
  const Canvas* canvas = CanvasOf(*target->gameObject());
  if (!canvas || canvas->worldSpace()) return;
  const Rect r = WidgetScreenRect(*target->gameObject(), ScreenSize());
  const Vec2 min(r.x, r.y), max(r.xMax(), r.yMax());
  const int order = canvas->sortingOrder;
  const Vec2 gap(gapPixels), width(bandPixels);
  // With the default sizes, measured outward from the widget, the outer rim covers 8 to 10 pixels,
  // the band 4 to 8 and the inner rim 2 to 4.
  Frame(frame.screen, order, min - gap - width, max + gap + width, rimPixels, rim);
  Frame(frame.screen, order, min - gap, max + gap, bandPixels, band);
  Frame(frame.screen, order, min - gap + Vec2(rimPixels), max + gap - Vec2(rimPixels), rimPixels, rim);
}

}  // namespace engine
