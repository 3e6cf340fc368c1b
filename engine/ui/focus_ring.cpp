#include "engine/ui/focus_ring.h"

#include "engine/core/scene_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/ui_renderer.h"

namespace engine {
namespace {

// A frame of WIDTH pixels just outside MIN..MAX, as four bars.
void Frame(SpriteBatch& batch, int order, Vec2 min, Vec2 max, float width, Color color) {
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
  UiRect rect;
  if (!UiRenderer::ScreenRect(*target, rect)) return;
  const Vec2 gap(gapPixels), width(bandPixels);
  Frame(frame.screen, rect.order, rect.min - gap - width, rect.max + gap + width, rimPixels, rim);
  Frame(frame.screen, rect.order, rect.min - gap, rect.max + gap, bandPixels, band);
  Frame(frame.screen, rect.order, rect.min - gap + Vec2(rimPixels), rect.max + gap - Vec2(rimPixels), rimPixels, rim);
}

}  // namespace engine
